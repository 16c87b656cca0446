#pragma once
// The menu actions that keys run, by action name: the media volume keys
// run the volume actions, and the device's profile ([Keys], read by the
// platform) binds any key to an action, the volume keys included. A name
// that names no action is the dispatcher's to refuse.

#include <QKeyCombination>
#include <QString>
#include <map>

class CKeyActions {
public:
    // Keys as QKeyCombination::toCombined(), as the profile gives them.
    explicit CKeyActions(const std::map<int, QString>& profileKeys);

    // The action name bound to the key; empty for none.
    QString ActionOf(QKeyCombination key) const;
    // An action that a key runs whichever screen is in front: it opens no
    // screen and leaves the screen in front as it is (the volume).
    static bool RunsOverScreens(const QString& action);

private:
    std::map<int, QString> bindings;
};
