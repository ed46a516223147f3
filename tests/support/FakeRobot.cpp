/*
 * Writes a shell script that plays the robot, and exchanges data with it through numbered files in
 * one temporary folder. The script keeps its run counter in the file "n"; run 2 reads
 * answer_2.json, files_2, sleep_2 and exit_2, and leaves job_2.json and certs_2.txt. The C++ side
 * prepares the first group before a run and reads the second after it.
 */
#include "support/FakeRobot.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "support/TestDatabase.h"

namespace pm::test {

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, which Runs depends on.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Write(const fs::path& file, const std::string& content) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

}  // namespace

FakeRobot::FakeRobot() : folder_(MakeTempFolder()) {
    const std::string d = folder_.string();
    // The counter is raised and the job copied before the sleep, so a run killed while it hangs is
    // still counted and recorded. The files are copied before the answer is written, so an answer
    // that names them finds them in place.
    Write(folder_ / "robo.sh",
          "#!/bin/sh\n"
          "d='" + d + "'\n"
          "n=$(cat \"$d/n\" 2>/dev/null || echo 0); n=$((n+1)); echo $n > \"$d/n\"\n"
          "cp \"$1\" \"$d/job_$n.json\"\n"
          "pasta=$(dirname \"$1\")\n"
          "if [ -n \"$PM_CERTIFICADOS\" ]; then ls \"$PM_CERTIFICADOS\" > \"$d/certs_$n.txt\"; else : > \"$d/certs_$n.txt\"; fi\n"
          "if [ -f \"$d/sleep_$n\" ]; then sleep $(cat \"$d/sleep_$n\"); fi\n"
          "if [ -d \"$d/files_$n\" ]; then cp -R \"$d/files_$n/.\" \"$pasta/\"; fi\n"
          "if [ -f \"$d/answer_$n.json\" ]; then sed \"s#@PASTA@#$pasta#g\" \"$d/answer_$n.json\" > \"$2\"; fi\n"
          "echo \"MENSAGEM Processo executado\"\n"
          "echo \"ExitCode: $(cat \"$d/exit_$n\" 2>/dev/null || echo 0)\"\n"
          "exit $(cat \"$d/exit_$n\" 2>/dev/null || echo 0)\n");
    ::chmod((folder_ / "robo.sh").c_str(), 0700);
}

FakeRobot::~FakeRobot() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(folder_, ec);
}

void FakeRobot::Script(const std::vector<Run>& runs) {
    // Numbering continues from the runs already made: after two runs, the next two scripted become
    // 3 and 4.
    const int first = Runs() + 1;
    for (size_t i = 0; i < runs.size(); ++i) {
        const std::string n = std::to_string(first + static_cast<int>(i));
        const Run& r = runs[i];
        if (!r.answer.empty()) Write(folder_ / ("answer_" + n + ".json"), r.answer);
        for (const auto& [name, content] : r.files) Write(folder_ / ("files_" + n) / name, content);
        // Must follow the writing of the files, which would fail on a read-only one.
        for (const std::string& name : r.readOnly) ::chmod((folder_ / ("files_" + n) / name).c_str(), 0444);
        if (r.sleepSeconds > 0) Write(folder_ / ("sleep_" + n), std::to_string(r.sleepSeconds));
        if (r.exitCode != 0) Write(folder_ / ("exit_" + n), std::to_string(r.exitCode));
    }
}

int FakeRobot::Runs() const {
    const std::string n = Read(folder_ / "n");
    return n.empty() ? 0 : std::stoi(n);
}

std::string FakeRobot::Job(int n) const { return Read(folder_ / ("job_" + std::to_string(n) + ".json")); }

std::string FakeRobot::CertificatesSeen(int n) const { return Read(folder_ / ("certs_" + std::to_string(n) + ".txt")); }

// Joins the scripted answers and files too, so a text found here may have come from the test
// itself.
std::string FakeRobot::Everything() const {
    std::string all;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder_)) {
        if (e.is_regular_file()) all += Read(e.path());
    }
    return all;
}

}  // namespace pm::test
