#pragma once
#include <filesystem>
#include <vector>

namespace pm {

// The many files of one run (a PDF per employee, a file per break of a report). While a batch is
// open on this thread, WriteWholeFile gives each file its final name without waiting for the disk,
// and the batch flushes the file systems of their folders once when it finishes, instead of once
// per file. A killed run still leaves only whole files under final names (the rename sees to
// that); a power failure before the batch's flush may lose files of a run that had not yet ended.
// Batches nest: the outermost one flushes.
class FileWriteBatch {
public:
    FileWriteBatch();
    // Flushes what Finish did not, telling nobody: the run is failing already.
    ~FileWriteBatch();
    FileWriteBatch(const FileWriteBatch&) = delete;
    FileWriteBatch& operator=(const FileWriteBatch&) = delete;

    // Flushes the files written so far, and the folders that hold their names, to the disk;
    // throws Error when the system cannot.
    void Finish();

    // The outermost open batch of this thread, or nullptr.
    static FileWriteBatch* Current();
    // A file written whole inside the batch, its data not yet flushed.
    void Written(const std::filesystem::path& file);
    // Whether a write into `folder` is the batch's first there: only that one clears what killed
    // writers left in the folder, rather than each of the run's thousands of files listing it again.
    bool FirstWriteIn(const std::filesystem::path& folder);

private:
    void Flush(bool tell);

    bool outermost_;
    std::vector<std::filesystem::path> folders_;
    std::vector<std::filesystem::path> cleared_;
};

}  // namespace pm
