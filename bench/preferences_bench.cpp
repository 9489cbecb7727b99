#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/engine/log.h"
#include "platform/engine/preferences_store.h"

namespace {

namespace fs = std::filesystem;

// A store in a fresh folder on disk, holding the keys a game in progress has. /tmp may be a RAM
// disk, which would hide the cost of the commit, so the default is /var/tmp (TMPDIR overrides).
class StoreOnDisk final {
  public:
    StoreOnDisk() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = (fs::path(base ? base : "/var/tmp") / "varnex-prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        _folder = pattern;
        store = Engine::PreferencesStore::OpenInDirectory(_folder);
        if (!store->IsPersistent()) {
            std::abort();
        }
        for (const char* key : {"settings_CurrentLevelID", "settings_ActualLevelID",
                                "settings_MaxLevelReached", "settings_Coins", "settings_RevertCount",
                                "settings_ShuffleCount", "settings_TipsCount", "settings_DailyDays"}) {
            store->SetInt(key, 3);
        }
        store->SetString("settings_DailyLastDay", "1766448000000");
        store->SetString("settings_Vibration", "True");
        store->SetFloat("settings_Volume", 0.8f);
    }
    ~StoreOnDisk() {
        store.reset();
        fs::remove_all(_folder);
    }
    StoreOnDisk(const StoreOnDisk&) = delete;
    StoreOnDisk& operator=(const StoreOnDisk&) = delete;

    const fs::path& Folder() const { return _folder; }

    std::unique_ptr<Engine::PreferencesStore> store;

  private:
    fs::path _folder;
};

void CommittedIntWrite(benchmark::State& state) {
    StoreOnDisk disk;
    int coins = 0;
    for (auto _ : state) {
        disk.store->SetInt("settings_Coins", ++coins);
    }
}
BENCHMARK(CommittedIntWrite)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void CommittedTextWrite(benchmark::State& state) {
    StoreOnDisk disk;
    long long day = 1766448000000;
    for (auto _ : state) {
        disk.store->SetString("settings_DailyLastDay", std::to_string(++day));
    }
}
BENCHMARK(CommittedTextWrite)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// Opening a store whose file was damaged in the middle of a page of entries: the file is set aside
// and every entry that still reads back is carried into a fresh store (timed with closing it).
void OpenDamagedStore(benchmark::State& state) {
    std::string damaged;
    {
        StoreOnDisk disk;
        for (int i = 0; i < static_cast<int>(state.range(0)); ++i) {
            disk.store->SetInt("record_" + std::to_string(i), i);
        }
        const fs::path file = disk.Folder() / "preferences.sqlite3";
        disk.store.reset();
        std::ifstream in(file, std::ios::binary);
        damaged.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        for (std::size_t i = damaged.size() / 2 + 200; i < damaged.size() / 2 + 264; ++i) {
            damaged[i] = static_cast<char>(damaged[i] ^ 0xff);
        }
    }
    StoreOnDisk disk;
    Engine::Log::SetEnabled(false);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path folder = disk.Folder() / std::to_string(round++);
        fs::create_directories(folder);
        std::ofstream(folder / "preferences.sqlite3", std::ios::binary) << damaged;
        state.ResumeTiming();
        benchmark::DoNotOptimize(Engine::PreferencesStore::OpenInDirectory(folder));
    }
    Engine::Log::SetEnabled(true);
}
BENCHMARK(OpenDamagedStore)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

void Read(benchmark::State& state) {
    StoreOnDisk disk;
    for (auto _ : state) {
        benchmark::DoNotOptimize(disk.store->GetInt("settings_Coins"));
    }
}
BENCHMARK(Read)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
