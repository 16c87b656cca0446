// Writes resources/templates/texts.cpp, the templates' texts for lupdate:
//   vorndek_template_texts <path of texts.cpp>

#include "toolkit/TemplateTexts.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

// Exits with 2 for a wrong argument count, 1 when the file cannot be opened or flushed, and 0
// otherwise, so a build step can tell.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resources/templates/texts.cpp>\n", argv[0]);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(file.errorString()));
        return 1;
    }
    file.write(platform::TemplateTextsSource(platform::CompiledInTemplates()).toUtf8());
    // Writes are buffered, so a full disk may show only at this flush.
    return file.flush() ? 0 : 1;
}
