// Times the demo company with a thousand employees through the command line, as a person loads it
// onto a new database, beside the floor: the same command with the fewest employees (the
// process, the engine and the company's own rows).
#include <chrono>
#include <filesystem>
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

// On a database as `db create` leaves it (forced writes on, as a person's database is).
Timed DemoData(int employees) {
    using Clock = std::chrono::steady_clock;
    const std::filesystem::path folder = pm::test::MakeTempFolder();
    const std::string file = (folder / "demo.fdb").string();
    const pm::test::CliRun created = pm::test::RunCli({"db", "create", file}, folder);
    if (created.exitCode != 0) throw std::runtime_error("db create falhou:\n" + created.output);
    const auto start = Clock::now();
    Timed timed{pm::test::RunCli({"demo-data", "--db", file, "--employees", std::to_string(employees), "--competence", "03/2026"},
                                 folder),
                0};
    timed.ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    std::filesystem::remove_all(folder);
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
