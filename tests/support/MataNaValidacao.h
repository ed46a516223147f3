#pragma once
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/ChildProcess.h"
#include "support/TestDatabase.h"
#include "support/TestEngineLock.h"

namespace pm::test {

// Runs this test binary's child `filtro` on the database with the environment `ambiente` until it
// opens the eSocial schema `esquema` to validate its event (a pipe in its schema folder that
// blocks it there), then kills it with SIGKILL: what it had written in the transaction is still
// uncommitted at that point. The child's engine locks are its own, so that the kill leaves none
// of the parent's taken.
inline void MataNaValidacao(TestDatabase& db, const std::string& filtro, std::vector<std::string> ambiente,
                            const char* esquema) {
    namespace fs = std::filesystem;
    db.CloseContext();
    const fs::path esquemas = db.Folder() / "xsd";
    fs::create_directories(esquemas);
    const fs::path cano = esquemas / esquema;
    ASSERT_EQ(mkfifo(cano.c_str(), 0600), 0);
    ambiente.push_back("HOME=" + db.Folder().string());
    ambiente.push_back("PM_ESOCIAL_XSD_DIR=" + esquemas.string());
    ambiente.push_back(SeparateEngineLock());
    ChildProcess filho(fs::read_symlink("/proc/self/exe").string(), {"--gtest_filter=" + filtro}, {ambiente});
    auto escrita = std::async(std::launch::async, [&cano] { return ::open(cano.c_str(), O_WRONLY); });
    if (escrita.wait_for(std::chrono::minutes(2)) != std::future_status::ready) {
        filho.Kill(SIGKILL);
        ::close(::open(cano.c_str(), O_RDONLY | O_NONBLOCK));
        ::close(escrita.get());
        FAIL() << "the child never reached the validation of its event: " << filho.Output();
    }
    const int fd = escrita.get();
    ASSERT_GE(fd, 0);
    filho.Kill(SIGKILL);
    filho.Wait();
    ::close(fd);
    EXPECT_EQ(filho.EndingSignal(), SIGKILL);
}

}  // namespace pm::test
