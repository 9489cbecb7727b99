// The publisher dashboard: draws the dev server's figures (/dashboard/data) as charts and tables
// and fetches them again every few seconds. Every text from the data goes in as text, never as markup.
'use strict';

const REFRESH_MILLISECONDS = 3000;
const PALETTE = ['#4e79a7', '#59a14f', '#e15759', '#f28e2b', '#76b7b2', '#edc948', '#b07aa1', '#9c755f'];
const charts = {};

function levelLabel(level) {
  return level === 0 ? 'outside levels' : 'Level ' + level;
}

function setText(id, value) {
  document.getElementById(id).textContent = String(value);
}

function showStatus(text, problem) {
  const status = document.getElementById('status');
  status.textContent = text;
  status.classList.toggle('problem', problem);
}

function fillTable(id, rows, cells) {
  const body = document.querySelector('#' + id + ' tbody');
  body.replaceChildren();
  if (rows.length === 0) {
    const cell = document.createElement('td');
    cell.colSpan = document.querySelectorAll('#' + id + ' thead th').length;
    cell.className = 'empty';
    cell.textContent = 'Nothing received yet';
    body.appendChild(document.createElement('tr')).appendChild(cell);
    return;
  }
  for (const row of rows) {
    const line = document.createElement('tr');
    if (row.level !== undefined) {
      line.dataset.level = row.level;
    }
    for (const value of cells(row)) {
      line.appendChild(document.createElement('td')).textContent = String(value);
    }
    body.appendChild(line);
  }
}

function draw(id, config) {
  if (charts[id]) {
    charts[id].data = config.data;
    charts[id].update();
    return;
  }
  charts[id] = new Chart(document.getElementById(id), config);
}

function countScales(stacked) {
  return {
    x: { stacked: stacked },
    y: { stacked: stacked, beginAtZero: true, ticks: { precision: 0 } },
  };
}

// One stacked bar per level, one colour per name found in the levels' counts.
function stackedByLevel(id, rows) {
  const names = [...new Set(rows.flatMap((row) => Object.keys(row.counts)))].sort();
  draw(id, {
    type: 'bar',
    data: {
      labels: rows.map((row) => levelLabel(row.level)),
      datasets: names.map((name, index) => ({
        label: name,
        data: rows.map((row) => row.counts[name] || 0),
        backgroundColor: PALETTE[index % PALETTE.length],
      })),
    },
    options: { scales: countScales(true) },
  });
}

function drawFunnel(funnel) {
  const bar = (label, key, colour) => ({
    label: label, data: funnel.map((row) => row[key]), backgroundColor: colour, yAxisID: 'y',
  });
  draw('funnel-chart', {
    type: 'bar',
    data: {
      labels: funnel.map((row) => levelLabel(row.level)),
      datasets: [
        bar('Starts', 'starts', PALETTE[0]),
        bar('Wins', 'wins', PALETTE[1]),
        bar('Fails', 'fails', PALETTE[2]),
        bar('Extra chances', 'extraChances', PALETTE[3]),
        {
          type: 'line', label: 'Win rate %', data: funnel.map((row) => Math.round(row.winRate * 100)),
          borderColor: PALETTE[6], backgroundColor: PALETTE[6], yAxisID: 'rate',
        },
      ],
    },
    options: {
      scales: {
        ...countScales(false),
        rate: { position: 'right', min: 0, max: 100, grid: { drawOnChartArea: false } },
      },
    },
  });
}

function drawCharts(data) {
  drawFunnel(data.funnel);
  stackedByLevel('tools-chart', data.tools);
  stackedByLevel('adverts-chart', data.adverts);
  const batches = [...data.biBatches.newest].reverse();
  draw('batches-chart', {
    type: 'bar',
    data: {
      labels: batches.map((batch) => batch.received.slice(11)),
      datasets: [{ label: 'Events in the batch', data: batches.map((batch) => batch.events),
                   backgroundColor: PALETTE[4] }],
    },
    options: { scales: countScales(false) },
  });
  draw('sessions-chart', {
    type: 'bar',
    data: {
      labels: data.sessionsPerDay.map((day) => day.day),
      datasets: [{ label: 'Sessions', data: data.sessionsPerDay.map((day) => day.sessions),
                   backgroundColor: PALETTE[5] }],
    },
    options: { scales: countScales(false) },
  });
}

function show(data) {
  setText('players', data.players);
  setText('sessions', data.sessions);
  setText('level-records', data.levelRecords);
  setText('bi-batches', data.biBatches.count);
  setText('bi-events', data.biBatches.events);
  setText('daily-claims', data.dailyClaims);
  fillTable('funnel-table', data.funnel, (row) => [
    levelLabel(row.level), row.starts, row.wins, row.fails, row.extraChances,
    Math.round(row.winRate * 100) + '%', row.averageSeconds.toFixed(1),
  ]);
  fillTable('archives-table', data.archives, (row) => [row.player, row.version, row.keys, row.updated]);
  fillTable('batches-table', data.biBatches.newest, (row) => [
    row.received, row.player, row.events,
    Object.entries(row.actions).map(([action, count]) => action + ' ×' + count).join(', '),
  ]);
  if (typeof Chart === 'undefined') {
    showStatus('The charting library did not load: install Debian\'s libjs-chart.js. Tables only.', true);
    return;
  }
  drawCharts(data);
  showStatus('Updated ' + data.generated, false);
}

async function refresh() {
  try {
    const answer = await fetch('/dashboard/data', { cache: 'no-store' });
    if (!answer.ok) {
      throw new Error('HTTP ' + answer.status);
    }
    show(await answer.json());
  } catch (error) {
    showStatus('No figures from the dev server (' + error.message + '); trying again.', true);
  }
}

if (typeof Chart !== 'undefined') {
  Chart.defaults.animation = false;
  Chart.defaults.maintainAspectRatio = false;
  Chart.defaults.datasets.bar.maxBarThickness = 56;
}
refresh();
setInterval(refresh, REFRESH_MILLISECONDS);
