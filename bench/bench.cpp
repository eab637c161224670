// The benchmark driver: runs the bare Qt floor and the program's start-up probe side by side, times the
// rules in-process, and prints one table with each figure against its goal. Every figure is the median
// of several runs. It reports only: its exit status is 0 whatever the figures.
//   tolvek_bench [runs]      (default 7 runs of each process, after one warm-up run)

#include "citizen_test.h"
#include "health_effects.h"
#include "noise_evaluation.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

struct ProcessRun {
    bool ok = false;
    double wallMs = 0;
    double cpuMs = 0;
    double peakKb = 0; // the child's peak resident memory
    std::string output;
};

// Starts a program on the offscreen platform and waits for it: wall time from spawn to exit, the child's
// CPU time and peak resident memory from wait4, and what it wrote to its standard output.
ProcessRun runProcess(const char *path, const std::vector<std::string> &args)
{
    ProcessRun run;
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0)
            env.emplace_back(*e);
    }
    env.emplace_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char *> envp;
    for (auto &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argStore{path};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (auto &a : argStore)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    // Qt's notes about the offscreen platform would only clutter the table.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return run;
    }
    char buffer[4096];
    ssize_t got;
    while ((got = read(out[0], buffer, sizeof buffer)) > 0)
        run.output.append(buffer, static_cast<std::size_t>(got));
    close(out[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return run;
    const auto end = std::chrono::steady_clock::now();
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.wallMs = std::chrono::duration<double, std::milli>(end - start).count();
    auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    run.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    run.peakKb = double(usage.ru_maxrss);
    return run;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The median time of one call, over batches of calls.
template <class F> double medianCallNs(F &&call, int batches = 9, int perBatch = 20000)
{
    std::vector<double> perCall;
    for (int b = 0; b < batches; ++b) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < perBatch; ++i)
            call();
        const auto end = std::chrono::steady_clock::now();
        perCall.push_back(std::chrono::duration<double, std::nano>(end - start).count() / perBatch);
    }
    return median(perCall);
}

volatile std::size_t g_sink; // keeps the calls' results alive

struct Row {
    std::string figure, tolvek, floor, ratio, goal, verdict;
};

std::string fmt(const char *format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

void printTable(const std::vector<Row> &rows)
{
    std::array<std::size_t, 6> width{};
    const Row head{"Cifra", "Tolvek", "Suelo", "Razon", "Meta", ""};
    auto measure = [&](const Row &r) {
        const std::string *cells[] = {&r.figure, &r.tolvek, &r.floor, &r.ratio, &r.goal, &r.verdict};
        for (std::size_t i = 0; i < 6; ++i)
            width[i] = std::max(width[i], cells[i]->size());
    };
    measure(head);
    for (const Row &r : rows)
        measure(r);
    auto print = [&](const Row &r) {
        std::printf("%-*s  %*s  %*s  %*s  %-*s  %s\n", int(width[0]), r.figure.c_str(), int(width[1]), r.tolvek.c_str(),
                    int(width[2]), r.floor.c_str(), int(width[3]), r.ratio.c_str(), int(width[4]), r.goal.c_str(),
                    r.verdict.c_str());
    };
    print(head);
    for (const Row &r : rows)
        print(r);
}

} // namespace

int main(int argc, char *argv[])
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const char *floorBinary = TOLVEK_BENCH_FLOOR;
    const char *probeBinary = TOLVEK_BENCH_PROBE;

    // One warm-up run of each, then the measured runs in turn, so that both see the same machine.
    runProcess(floorBinary, {});
    runProcess(probeBinary, {"startup"});
    std::vector<double> floorWall, floorCpu, floorPeak, wall, cpu, peak;
    int failures = 0;
    for (int i = 0; i < runs; ++i) {
        const ProcessRun f = runProcess(floorBinary, {});
        const ProcessRun t = runProcess(probeBinary, {"startup"});
        if (!f.ok || !t.ok) {
            ++failures;
            continue;
        }
        floorWall.push_back(f.wallMs), floorCpu.push_back(f.cpuMs), floorPeak.push_back(f.peakKb);
        wall.push_back(t.wallMs), cpu.push_back(t.cpuMs), peak.push_back(t.peakKb);
    }

    // The first show of each other window, and the resident memory once all six have been shown.
    std::map<std::string, std::vector<double>> shows;
    std::vector<std::string> windowOrder;
    std::vector<double> afterAll, afterBack;
    for (int i = 0; i < runs; ++i) {
        const ProcessRun w = runProcess(probeBinary, {"windows"});
        if (!w.ok) {
            ++failures;
            continue;
        }
        std::istringstream lines(w.output);
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream fields(line);
            std::string key, name;
            double value = 0;
            fields >> key;
            if (key == "show" && fields >> name >> value) {
                if (!shows.count(name))
                    windowOrder.push_back(name);
                shows[name].push_back(value);
            } else if (key == "rss_kb" && fields >> value) {
                afterAll.push_back(value);
            } else if (key == "rss_kb_back" && fields >> value) {
                afterBack.push_back(value);
            }
        }
    }

    // One verdict printing into a PDF printer document.
    std::vector<double> prints, firstPrints;
    for (int i = 0; i < runs; ++i) {
        const ProcessRun p = runProcess(TOLVEK_BENCH_PRINT, {});
        if (!p.ok) {
            ++failures;
            continue;
        }
        std::istringstream lines(p.output);
        std::string key;
        double value = 0;
        while (lines >> key >> value)
            if (key == "print_ms")
                prints.push_back(value);
            else if (key == "print_first_ms")
                firstPrints.push_back(value);
    }

    // The rules, in-process: one evaluation and one scoring of each test.
    const double evaluationNs = medianCallNs([] {
        const auto result =
            noise_level::EvaluateNoiseLevel("45", "75", "Nocturno", noise_level::Zone::Residential, "", "");
        g_sink = result.index();
    });
    const std::array<bool, 15> ticked{true, false, true, false, true, false, true};
    const double healthNs = medianCallNs(
        [&] { g_sink = questionnaires::ScoreHealthEffects("3 días", "Frecuentemente", "Siempre", ticked).size(); });
    const double citizenNs = medianCallNs([] {
        g_sink =
            questionnaires::ScoreCitizenTest("Poco informado", "Severa", "Indignación?", "Evita problemas", true, false)
                .value_or(std::string())
                .size();
    });

    const double fw = median(floorWall), fc = median(floorCpu), fp = median(floorPeak) / 1024;
    const double tw = median(wall), tc = median(cpu), tp = median(peak) / 1024;
    const double ta = median(afterAll) / 1024, tb = median(afterBack) / 1024;
    auto meets = [](bool ok) { return std::string(ok ? "cumple" : "NO CUMPLE"); };
    std::vector<Row> rows;
    rows.push_back({"Arranque hasta el menu pintado, reloj", fmt("%.1f ms", tw), fmt("%.1f ms", fw),
                    fmt("%.2f", tw / fw), "<= 1.30", meets(tw <= 1.3 * fw)});
    rows.push_back(
        {"Arranque hasta el menu pintado, CPU", fmt("%.1f ms", tc), fmt("%.1f ms", fc), fmt("%.2f", tc / fc), "", ""});
    rows.push_back({"Memoria residente maxima del arranque", fmt("%.1f MB", tp), fmt("%.1f MB", fp),
                    fmt("%.2f", tp / fp), "<= 1.30", meets(tp <= 1.3 * fp)});
    for (const std::string &name : windowOrder) {
        const double ms = median(shows[name]);
        rows.push_back({"Primera muestra de " + name, fmt("%.1f ms", ms), "", "", "<= 50 ms", meets(ms <= 50)});
    }
    // Each visible maximized window holds a screen-sized pixel buffer of its own, so six visible at once
    // cost five more of them than the floor's one window: that figure is shown, and the goal is applied to
    // the six windows shown one after the other, each left with "Principal".
    rows.push_back({"Memoria tras las seis ventanas, con Principal", fmt("%.1f MB", tb), fmt("%.1f MB", fp),
                    fmt("%.2f", tb / fp), "<= 1.50", meets(tb <= 1.5 * fp)});
    rows.push_back({"Memoria con las seis visibles a la vez", fmt("%.1f MB", ta), fmt("%.1f MB", fp),
                    fmt("%.2f", ta / fp), "", ""});
    rows.push_back({"Una evaluacion (EvaluateNoiseLevel)", fmt("%.2f us", evaluationNs / 1e3), "", "", "", ""});
    rows.push_back({"Una puntuacion (ScoreHealthEffects)", fmt("%.2f us", healthNs / 1e3), "", "", "", ""});
    rows.push_back({"Una puntuacion (ScoreCitizenTest)", fmt("%.2f us", citizenNs / 1e3), "", "", "", ""});
    if (!prints.empty())
        rows.push_back({"Una impresion en un documento PDF", fmt("%.2f ms", median(prints)), "", "", "", ""});
    if (!firstPrints.empty())
        rows.push_back({"La primera, que abre el documento", fmt("%.2f ms", median(firstPrints)), "", "", "", ""});

    std::printf("Tolvek frente al suelo (un programa Qt Widgets desnudo), plataforma offscreen, "
                "mediana de %d ejecuciones\n\n",
                runs);
    printTable(rows);
    if (failures)
        std::printf("\n%d ejecuciones fallaron y no cuentan\n", failures);
    return 0;
}
