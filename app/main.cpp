// Placeholder entry point until the application object lands.
#include "platform/Device.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::Device::Open(platform::Device::DefaultRoot());
    QLabel label(QStringLiteral("VornDek: the main screen is not built yet."));
    label.setWindowTitle(QStringLiteral("Vorn Dek Ver 2.0"));
    label.resize(800, 480);
    label.show();
    return app.exec();
}
