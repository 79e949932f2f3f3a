// Writes a generated database: tarvo_generate TRANSACTIONS FILE, or USERS CARDS STATEMENTS
// TRANSACTIONS FILE for another shape.
#include "DbGenerator.h"

#include <QFile>
#include <cstdio>
#include <cstdlib>

// The number of arguments alone picks the form; argc counts the program name too, so 3 is the
// short form and 6 the long one. Exit codes: 0 written, 1 write failed, 2 wrong usage.
int main(int argc, char** argv)
{
    tarvo::bench::DbShape shape;
    if (argc == 3)
        shape = tarvo::bench::standardShape(std::atoll(argv[1]));
    else if (argc == 6)
        shape = {std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4])};
    else {
        std::fprintf(stderr, "usage: %s TRANSACTIONS FILE | USERS CARDS STATEMENTS TRANSACTIONS FILE\n", argv[0]);
        return 2;
    }
    const QByteArray bytes = tarvo::bench::generateDatabase(shape);
    QFile file(QString::fromLocal8Bit(argv[argc - 1]));
    // QFile buffers, so a full disk may show only at the flush.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        std::fprintf(stderr, "cannot write %s\n", argv[argc - 1]);
        return 1;
    }
    return 0;
}
