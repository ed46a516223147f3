#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace pm::test {

// A stand-in for the browser robot: a shell script that, run by the module with the job and the
// answer file, keeps a copy of the job and of what the run's certificate store held, leaves the
// scripted files in the run's folder and writes the scripted answer ("@PASTA@" in it becomes the
// run's folder). Runs beyond the script answer nothing.
class FakeRobot {
public:
    struct Run {
        std::string answer;                          // empty: no answer file
        std::map<std::string, std::string> files{};  // name in the run's folder -> content
        int sleepSeconds = 0;                        // a robot that hangs
        int exitCode = 0;
        std::vector<std::string> readOnly{};         // names of `files` left read-only
    };

    FakeRobot();
    ~FakeRobot();
    FakeRobot(const FakeRobot&) = delete;
    FakeRobot& operator=(const FakeRobot&) = delete;

    std::string Program() const { return (folder_ / "robo.sh").string(); }
    // The next runs, after those already made.
    void Script(const std::vector<Run>& runs);
    int Runs() const;
    // The job text of run n (from 1), and the names in the certificate store during it.
    std::string Job(int n) const;
    std::string CertificatesSeen(int n) const;
    // What every run wrote into the robot's folder, for a search for secrets.
    std::string Everything() const;

private:
    std::filesystem::path folder_;
};

}  // namespace pm::test
