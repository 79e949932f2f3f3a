#pragma once

#include <QString>

namespace tarvo::bench {

// Peak and resident memory of one child process, in bytes.
struct MemoryUse {
    qint64 peak = 0;
    qint64 resident = 0;
};

// In a child process (this program started again with one of these as its first argument), so
// that every size starts from a fresh heap and the peak belongs to that size alone:
//   --memory-open FILE      peak and resident growth of Document::open on an otherwise idle process
//   --memory-start FOLDER   peak and resident memory of the main window started on FOLDER
// Prints two numbers and returns the exit code.
int memoryChild(int argc, char** argv);
bool isMemoryChild(int argc, char** argv);

// Runs such a child and reads its two numbers.
MemoryUse measureInChild(const QString& self, const char* mode, const QString& path);

} // namespace tarvo::bench
