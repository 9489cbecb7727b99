#include "platform/hosts/desktop_android_shell.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/engine/message_bus.h"
#include "platform/engine/ui/button.h"
#include "platform/hosts/advert_card.h"
#include "platform/hosts/android_bridge.h"
#include "platform/net/http_transport.h"
#include "platform/net/network_service.h"
#include "support/log_capture.h"
#include "support/loopback_http_server.h"

namespace Hosts {
namespace {

// Stands where the SDK's receiver object stands, collecting what the shell sends it.
class ReceiverProbe final : public Engine::Component {
  public:
    // Keeps only the address of the vector, so the vector has to outlive the component.
    explicit ReceiverProbe(std::vector<nlohmann::json>& received) : _received(&received) {}

  protected:
    void Awake() override {
        // Messages are addressed by object name and handler name, so both this name and the object
        // name `androidReceiverObj` have to match what the shell sends to.
        GetWorld().Messages().RegisterHandler(*this, "ReceiverResult", [this](const std::string& text) {
            _received->push_back(nlohmann::json::parse(text));
        });
    }

  private:
    std::vector<nlohmann::json>* _received;
};

// The shell starts against a loopback login service that answers with a configuration.
class DesktopAndroidShellTest : public testing::Test {
  protected:
    // The order matters: routes are registered before the server starts, and the receiver object
    // exists before the shell that may send to it.
    DesktopAndroidShellTest() {
        login.Routes().Get(
            "/mini/login/login", [this](const httplib::Request& request, httplib::Response& response) {
                // Runs on the server's thread. A test reads the joined text, such as
                // "<uuid>|<openid>", only after the login has arrived.
                loginHeaders = request.get_header_value("uuid") + "|" + request.get_header_value("openid");
                response.set_content(R"({"code":200,"msg":"ok","data":{"userTag":"desktop"}})",
                                     "application/json");
            });
        // A hostile login service: an answer that never ends.
        login.Routes().Get("/endless", [](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("application/json",
                                                  [](std::size_t, httplib::DataSink& sink) {
                                                      const std::string chunk(64 * 1024, ' ');
                                                      // The write reports false once the client has hung
                                                      // up, and returning that ends the otherwise endless
                                                      // answer.
                                                      return sink.write(chunk.data(), chunk.size());
                                                  });
        });
        login.Routes().Get("/silent", [](const httplib::Request&, httplib::Response& response) {
            // One second longer than the shell's own time-out, so the client gives up before this
            // answer is sent.
            std::this_thread::sleep_for(std::chrono::seconds(DesktopAndroidShell::LoginTimeoutSeconds + 1));
            response.set_content("{}", "application/json");
        });
        base = login.Start();
        world.CreateObject("androidReceiverObj").AddComponent<ReceiverProbe>(received);
        StartShell(base + "mini/login/login", false);
    }

    // Frames with a short real pause each, so the login exchange can end, until `done` holds.
    bool FramesUntil(const std::function<bool()>& done) {
        // The condition is tested before each frame, so one that already holds costs no frame. 400
        // pauses of 10 ms allow at least 4 s of real time, while the game clock moves at most
        // 400/60, about 6.7 s. A login time-out has to fit into the real time.
        for (int frame = 0; frame < 400 && !done(); ++frame) {
            world.Tick(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Asked once more, so a condition that came true in the last frame still counts. `done`
        // must therefore be free of side effects and stay true once it is.
        return done();
    }
    // `getLoginData` answers an empty text both while the fetch runs and after it failed, so this
    // turns true for a successful login only; a failing one uses up all the frames.
    bool LoginArrived() {
        return FramesUntil([this] { return !jni.CallStatic<std::string>("getLoginData").empty(); });
    }

    // Hands a new shell to the bridge in place of the current one. An empty `player` leaves the
    // choice to the settings file and then to the data folder. Tests in which the login plays no
    // part pass an empty address.
    void StartShell(const std::string& loginUrl, bool instantAdverts,
                    const std::filesystem::path& settings = std::filesystem::path(VARNEX_ASSET_DIR) /
                                                            "hosts/android_shell.json",
                    const std::string& player = "") {
        world.Service<AndroidBridge>().SetShell(
            std::make_unique<DesktopAndroidShell>(world, DesktopShellOptions{.settingsFile = settings,
                                                                             .loginUrl = loginUrl,
                                                                             .instantAdverts = instantAdverts,
                                                                             .player = player}));
    }
    std::string OpenId() { return js.CallStatic<std::string>("getValue2", {std::string("openid")}); }

    std::string base;
    std::string loginHeaders;
    std::vector<nlohmann::json> received;
    // Members are destroyed in reverse order: the world goes before `received`, which the probe
    // inside it points to, and after the two class handles that were built on it.
    Engine::World world;
    AndroidJavaClass jni{world, "com.util.JniUtil"};
    AndroidJavaClass js{world, "com.util.JsUtil"};
    // Last, so it stops serving first: a login the shell asked for late in a test is answered on
    // the server's thread, which writes to the members above.
    TestSupport::LoopbackHttpServer login;
};

TEST_F(DesktopAndroidShellTest, IdentityCallsAnswerFromTheSettingsAndKeepOneInstallId) {
    EXPECT_EQ(jni.CallStatic<std::string>("getChannel"), "desktop");
    // Without this wait the text parsed below could still be empty, and parsing it would throw.
    ASSERT_TRUE(LoginArrived());
    const auto answer = nlohmann::json::parse(jni.CallStatic<std::string>("getLoginData"));
    EXPECT_EQ(answer["code"], 200);
    const auto header = nlohmann::json::parse(js.CallStatic<std::string>("getHeader"));
    EXPECT_EQ(header["uuid"].get<std::string>().size(), 32u);
    // Asking a second time shows that the id is kept and not made anew for each call.
    EXPECT_EQ(nlohmann::json::parse(js.CallStatic<std::string>("getHeader"))["uuid"], header["uuid"]);
    EXPECT_EQ(OpenId(), "desktop_" + header["uuid"].get<std::string>()) << "the data folder's own player";
}

// Goes through the order of precedence: the `player` option first, then `openid` from the settings
// file, then the name derived from the install id, which the identity test covers.
TEST_F(DesktopAndroidShellTest, ANamedPlayerWinsOverTheSettingsAndTheDataFolder) {
    const auto file = std::filesystem::temp_directory_path() / "varnex-shell-player.json";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the shell reads the file.
    std::ofstream(file) << R"({"openid":"from-settings"})";
    StartShell("", false, file);
    EXPECT_EQ(OpenId(), "from-settings");
    StartShell(base + "mini/login/login", false, file, "player-7");
    EXPECT_EQ(OpenId(), "player-7");
    ASSERT_TRUE(LoginArrived());
    EXPECT_TRUE(loginHeaders.ends_with("|player-7")) << "the login signs in as the player too";
    std::filesystem::remove(file);
}

// The game may ask while the login is still running, or after it ended: one answer either way.
TEST_F(DesktopAndroidShellTest, AsynchronousLoginAnswersThroughTheReceiverOnceTheFetchEnds) {
    for (const bool askFirst : {true, false}) {
        SCOPED_TRACE(askFirst ? "asked while fetching" : "asked after the fetch");
        // A new shell for each round, so the second round cannot be answered from the login that
        // the first one fetched.
        StartShell(base + "mini/login/login", false);
        received.clear();
        if (!askFirst) {
            ASSERT_TRUE(LoginArrived());
        }
        // The returned true only says that the request was taken; the login itself follows as a
        // message.
        EXPECT_TRUE(jni.CallStatic<bool>("getStringValue", {std::string("loginData")}));
        ASSERT_TRUE(FramesUntil([this] { return !received.empty(); }));
        // A few more frames give a second, unwanted answer the chance to show up before the count
        // is checked.
        world.AdvanceFrames(3);
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0]["code"], 200);
        // The message carries the content of the service's `data` object directly under
        // `logindata`, without the `code` and `msg` around it. The key is all lower case, unlike
        // the `loginData` of the request.
        EXPECT_EQ(received[0]["logindata"]["userTag"], "desktop");
    }
}

// A service that never answers holds up nothing: the shell starts at once, answers the synchronous
// call with nothing, and reports the failed login when its time-out ends.
TEST_F(DesktopAndroidShellTest, ASilentLoginServiceDelaysNothingAndEndsInAFailedLogin) {
    StartShell(base + "silent", false);
    received.clear();
    EXPECT_EQ(jni.CallStatic<std::string>("getLoginData"), "");
    EXPECT_TRUE(jni.CallStatic<bool>("getStringValue", {std::string("loginData")}));
    // One frame takes far less real time than the time-out, so an answer here would mean that the
    // failure was reported too early.
    world.Tick(1.0f / 60.0f);
    EXPECT_TRUE(received.empty()) << "still waiting";
    ASSERT_TRUE(FramesUntil([this] { return !received.empty(); }));
    EXPECT_EQ(received[0]["code"], 500);
}

// Quitting waits a moment for the cloud uploads to go out; a login still running must not be among
// what it waits for.
TEST_F(DesktopAndroidShellTest, QuittingEndsALoginStillRunning) {
    StartShell(base + "silent", false);
    const Net::HttpTransport& transport = Net::NetworkService::Of(world).Transport();
    // No frame has run since the constructor's shell began its own login, so a count of one also
    // shows that a replaced shell's login is no longer in flight.
    ASSERT_EQ(transport.InFlight(), 1);
    world.Quit();
    // Checked without another frame in between: the login has to be gone when `Quit` returns.
    EXPECT_EQ(transport.InFlight(), 0);
}

// Both rounds close the card by the same call; only the time it was open differs. The answer
// repeats the requested code 2200, and `flag` is 1 for a full watch and 0 for an early close.
TEST_F(DesktopAndroidShellTest, RewardedCardPaysOnlyWhenWatchedToTheEnd) {
    for (const bool watchToTheEnd : {false, true}) {
        received.clear();
        js.CallStatic("callPay", {2200});
        world.Tick(1.0f / 60.0f);
        auto cards = world.FindComponents<AdvertCard>();
        ASSERT_EQ(cards.size(), 1u);
        if (watchToTheEnd) {
            // Slightly past the full length, so rounding in the summed frame times cannot leave
            // the advert unfinished. The card stays open after its time is up, which is why the
            // pointer still serves for `Close` below.
            world.AdvanceSeconds(AdvertCard::RewardedSeconds + 0.1f);
        }
        cards[0]->Close();
        world.AdvanceFrames(2);
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0]["code"], 2200);
        EXPECT_EQ(received[0]["flag"], watchToTheEnd ? 1 : 0);
        // A card left over here would also make the next round find two.
        EXPECT_TRUE(world.FindComponents<AdvertCard>().empty());
    }
}

// Covers both ends of the login: the identity sent with it equals what `getHeader` reports, and a
// refused connection gives an empty synchronous answer and code 500 through the receiver.
TEST_F(DesktopAndroidShellTest, LoginIsFetchedWithTheShellIdentityAndEmptyWhenUnreachable) {
    ASSERT_TRUE(LoginArrived());
    const auto header = nlohmann::json::parse(js.CallStatic<std::string>("getHeader"));
    EXPECT_EQ(loginHeaders,
              header["uuid"].get<std::string>() + "|desktop_" + header["uuid"].get<std::string>());
    StartShell("http://127.0.0.1:1/mini/login/login", false);
    // The earlier shell did fetch a login, so the empty text also shows that its answer is not
    // carried over to the new shell.
    EXPECT_EQ(jni.CallStatic<std::string>("getLoginData"), "");
    received.clear();
    EXPECT_TRUE(jni.CallStatic<bool>("getStringValue", {std::string("loginData")}));
    ASSERT_TRUE(FramesUntil([this] { return !received.empty(); }));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0]["code"], 500);
}

TEST_F(DesktopAndroidShellTest, AnEndlessLoginAnswerIsCutOffAtItsLimit) {
    // Created before the shell starts, so that a line written early in the login is captured as
    // well.
    TestSupport::LogCapture log;
    StartShell(base + "endless", false);
    const std::string cutOff = base + "endless: the answer is larger than " +
                               std::to_string(DesktopAndroidShell::LoginAnswerMaxBytes) + " bytes";
    // Waits for the log line, because `getLoginData` stays empty in this case and would not tell a
    // cut-off answer from one still arriving.
    EXPECT_TRUE(FramesUntil([&] { return log.Contains(cutOff); }));
    EXPECT_EQ(jni.CallStatic<std::string>("getLoginData"), "");
}

TEST_F(DesktopAndroidShellTest, MistypedSettingsAreLeftOutWithALogLine) {
    const auto file = std::filesystem::temp_directory_path() / "varnex-shell-mistyped.json";
    std::ofstream(file) << R"({"openid":5,"channel":["x"],"values":{"kept":"yes","number":3}})";
    TestSupport::LogCapture log;
    StartShell("", false, file);
    // The mistyped channel becomes an empty text and does not fall back to "desktop", the value of
    // the regular settings file.
    EXPECT_EQ(jni.CallStatic<std::string>("getChannel"), "");
    // `rfind` with position 0 can match only at the start, which makes this a test for the prefix.
    EXPECT_EQ(OpenId().rfind("desktop_", 0), 0u) << "a mistyped player falls back to the folder's";
    // One bad entry does not cost its neighbours: `kept` survives beside the mistyped `number`.
    EXPECT_EQ(js.CallStatic<std::string>("getStringValue", {std::string("kept")}), "yes");
    EXPECT_EQ(js.CallStatic<std::string>("getStringValue", {std::string("number")}), "");
    EXPECT_TRUE(log.Contains(R"("openid" is not a text)"));
    EXPECT_TRUE(log.Contains(R"("values.number" is not a text)"));
    std::filesystem::remove(file);
}

// The constructor's shell is session 1 and the one started in the loop is session 2. Both get the
// same play, so the session number alone decides between no card and one.
TEST_F(DesktopAndroidShellTest, InterstitialsFollowTheShellPacingFromTheSecondSessionOn) {
    for (const int session : {1, 2}) {
        SCOPED_TRACE(session);
        if (session == 2) {
            StartShell("", false);
        }
        const double start = world.Time().unscaledTime;
        // Just over the 90 s that the default rules ask for; the three calls below then supply the
        // three finished levels.
        world.AdvanceSeconds(91.0f);
        for (int level = 0; level < 3; ++level) {
            js.CallStatic("showResultAd", {true, 300.0f});
        }
        world.AdvanceFrames(2);
        EXPECT_EQ(world.FindComponents<AdvertCard>().size(), session == 1 ? 0u : 1u)
            << "after " << world.Time().unscaledTime - start << " s and three levels";
    }
}

TEST_F(DesktopAndroidShellTest, InstantAdvertsPayAtOnceWithoutACard) {
    StartShell("", true);
    js.CallStatic("callPay", {2200});
    js.CallStatic("showResultAd", {true, 300.0f});
    world.AdvanceFrames(2);
    EXPECT_TRUE(world.FindComponents<AdvertCard>().empty());
    // The single message is the reward; the interstitial request neither opens a card nor reports
    // anything.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0]["flag"], 1);
}

// Four mismatches, one for each part of a call: an unknown method, an argument of the wrong type,
// an unknown class, and a result type that differs from what the method answers.
TEST_F(DesktopAndroidShellTest, UnknownCallsAndWrongArgumentsThrowLikeJava) {
    EXPECT_THROW(js.CallStatic("noSuchMethod"), JavaException);
    EXPECT_THROW(js.CallStatic("Vibrate", {std::string("50")}), JavaException);
    EXPECT_THROW(AndroidJavaClass(world, "com.other.Thing").CallStatic("x"), JavaException);
    EXPECT_THROW(jni.CallStatic<bool>("getChannel"), JavaException)
        << "a text answered where a bool was asked";
}

// Uses a bare world and no fixture, since the fixture's constructor would already have installed a
// shell.
TEST(AndroidBridgeTest, WithoutAShellEveryCallThrows) {
    Engine::World world;
    EXPECT_THROW(AndroidJavaClass(world, "com.util.JniUtil").CallStatic<std::string>("getChannel"),
                 JavaException);
}

}  // namespace
}  // namespace Hosts
