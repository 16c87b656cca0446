#pragma once
// The pseudo-translation: English made about 40% longer and accented, as a
// longer language would be, so that a screen that cuts a text shows it
// (the brackets mark where a text begins and ends). It is made from the
// English translation as texts are looked up, so it never falls behind it.

#include <QString>
#include <QTranslator>
#include <memory>

namespace platform {

// "Save" -> "[Šåṽé ō]": letters accented, each line padded to about 1.4
// times its length, "%1" place markers and line breaks kept.
QString PseudoTranslation(const QString& text);

// Translates what the English translation holds, pseudo-translated; the
// rest (Qt's own texts) it leaves to the translators after it.
class PseudoTranslator : public QTranslator {
public:
    explicit PseudoTranslator(std::unique_ptr<QTranslator> english);
    ~PseudoTranslator() override;

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override;

private:
    std::unique_ptr<QTranslator> english;
};

} // namespace platform
