// Saves one file the way the launcher saves every file, for tests that
// record its system calls:
//   vorndek_save_probe [--fat] <host file> <file holding the new content>
// --fat takes the folder for one on a FAT card. Ends with 0 when the save
// reported success, 1 when it did not, 2 on wrong arguments.

#include "platform/DeviceFs.h"

#include <QFile>
#include <QStringList>

#include <memory>

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QFile::decodeName(argv[i]);
    std::unique_ptr<platform::fs::ScopedFatFileSystem> fat;
    if (args.value(0) == QLatin1String("--fat")) {
        fat = std::make_unique<platform::fs::ScopedFatFileSystem>();
        args.removeFirst();
    }
    QFile content(args.value(1));
    if (args.size() != 2 || !content.open(QIODevice::ReadOnly))
        return 2;
    return platform::fs::WriteHostFileAtomic(args[0], content.readAll()) ? 0 : 1;
}
