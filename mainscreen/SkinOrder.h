#pragma once
// The 22 menu buttons in skin order: index, skin section, control id of
// dialog 102, built-in picture and built-in action. The same order is used
// by the skin file, the main screen's button table and its picture slots.

#include <QString>
#include <array>

constexpr int kSkinButtonCount = 22;

// Indices of the places the main screen handles by name.
constexpr int kLogoIndex = 0;
constexpr int kFirstLargeIndex = 1;
constexpr int kFirstSmallIndex = 7;
constexpr int kExitIndex = 12;      // "ButtonSmall6", the Return rectangle
constexpr int kFirstEtcIndex = 13;
constexpr int kLastEtcIndex = 18;
constexpr int kDateIndex = 19;
constexpr int kTimeIndex = 20;
constexpr int kMessageIndex = 21;

// Controls the main screen addresses directly.
constexpr int kExitControl = 1077;
constexpr int kDateControl = 1065;
constexpr int kTimeControl = 1064;
constexpr int kMessageControl = 1054;

struct SkinButtonInfo {
    const char* section;
    int controlId;
    int builtinPicture;     // bitmap resource id, 0 for the text buttons
    const char* builtinAction; // empty: the button does nothing by itself
};

const std::array<SkinButtonInfo, kSkinButtonCount>& SkinButtons();

QString SkinSection(int index);
// -1 when the id is not one of the 22 controls.
int SkinIndexOfControl(int controlId);
// Exact (letter case as written), -1 when no button has that section.
int SkinIndexOfSection(const QString& section);

inline bool IsTextButton(int index) { return index >= kDateIndex; }
inline bool IsEtcButton(int index) { return index >= kFirstEtcIndex && index <= kLastEtcIndex; }
