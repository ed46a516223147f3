// Times the demo company with a thousand employees through the command line, as a person loads it
// onto an existing database, beside the floor: the same command with the fewest employees (the
// process, the engine and the company's own rows).
#include <chrono>
#include <iostream>
#include <stdexcept>
#include <string>

#include "app/cli/CliRun.h"
#include "support/TestDatabase.h"

namespace {

struct Timed {
    pm::test::CliRun run;
    long long ms = 0;
};

Timed DemoData(int employees) {
    using Clock = std::chrono::steady_clock;
    const pm::test::TestDatabase database;
    const auto start = Clock::now();
    Timed timed{pm::test::RunCli({"demo-data", "--db", database.Path(), "--employees", std::to_string(employees), "--competence",
                                  "03/2026"},
                                 database.Folder()),
                0};
    timed.ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    if (timed.run.exitCode != 0 || timed.run.output.find(std::to_string(employees) + " colaboradores") == std::string::npos)
        throw std::runtime_error("demo-data com " + std::to_string(employees) + " colaboradores falhou:\n" + timed.run.output);
    return timed;
}

}  // namespace

int main() {
    constexpr int kColaboradores = 1000;
    constexpr int kPiso = 5;
    try {
        const Timed piso = DemoData(kPiso);
        const Timed demo = DemoData(kColaboradores);
        std::cout << "paymodule demo-data: " << kColaboradores << " colaboradores em " << demo.ms << " ms; piso (" << kPiso
                  << " colaboradores) " << piso.ms << " ms; " << (demo.ms - piso.ms) * 1000 / (kColaboradores - kPiso)
                  << " us por colaborador além do piso\n";
    } catch (const std::exception& e) {
        std::cerr << "bench_cli_demo_data: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
