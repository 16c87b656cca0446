/*
 * Keeps one map from combined key codes to action names, filled at construction and only read
 * afterwards. A pressed key is looked up in it once the keypad modifier is taken off, and a
 * separate check by action name tells which actions may run over other screens.
 */
#include "mainscreen/KeyActions.h"

namespace {

const char* const kOverScreens[] = {"VOLUP", "VOLDOWN", "MUTE"};

} // namespace

CKeyActions::CKeyActions(const std::map<int, QString>& profileKeys)
    : bindings{
          {QKeyCombination(Qt::Key_VolumeUp).toCombined(), QStringLiteral("VOLUP")},
          {QKeyCombination(Qt::Key_VolumeDown).toCombined(), QStringLiteral("VOLDOWN")},
          {QKeyCombination(Qt::Key_VolumeMute).toCombined(), QStringLiteral("MUTE")},
      }
{
    // The profile's binding of a key wins over the built-in one.
    for (const auto& [key, action] : profileKeys)
        bindings[key] = action;
}

QString CKeyActions::ActionOf(QKeyCombination key) const
{
    // The keypad's keys are the same keys.
    const QKeyCombination plain(key.keyboardModifiers() & ~Qt::KeypadModifier, key.key());
    // Other modifiers stay in the code looked up, so Ctrl with a key needs its own binding.
    const auto it = bindings.find(plain.toCombined());
    return it == bindings.end() ? QString() : it->second;
}

bool CKeyActions::RunsOverScreens(const QString& action)
{
    // The name decides, not the key: a profile key bound to "mute" passes too.
    for (const char* name : kOverScreens) {
        if (action.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
