// The texts the dialog templates (resources/templates/*.json) show, for
// lupdate, which cannot read JSON. Written by the vorndek_template_texts
// program (the vorndek_update_translations target runs it); never compiled.
// A test fails when it is behind the templates.

#include <QtGlobal>

[[maybe_unused]] static const char* const kTemplateTexts[] = {
    //: dialog 138: static 1070
    QT_TRANSLATE_NOOP("dialog 138", "Select Item"),
    //: dialog 145 "Movie": checkbox 1025
    QT_TRANSLATE_NOOP("dialog 145", "Check1"),
    //: dialog 145 "Movie": checkbox 1026
    QT_TRANSLATE_NOOP("dialog 145", "Check2"),
    //: dialog 145 "Movie": checkbox 1027
    QT_TRANSLATE_NOOP("dialog 145", "Check3"),
    //: dialog 145 "Movie": checkbox 1028
    QT_TRANSLATE_NOOP("dialog 145", "Check4"),
    //: dialog 145 "Movie": checkbox 1029
    QT_TRANSLATE_NOOP("dialog 145", "Check5"),
    //: dialog 145 "Movie": checkbox 1030
    QT_TRANSLATE_NOOP("dialog 145", "Check6"),
    //: dialog 145 "Movie": checkbox 1031
    QT_TRANSLATE_NOOP("dialog 145", "Check7"),
    //: dialog 145 "Movie": checkbox 1032
    QT_TRANSLATE_NOOP("dialog 145", "Check8"),
    //: dialog 145 "Movie": checkbox 1033
    QT_TRANSLATE_NOOP("dialog 145", "Check9"),
    //: dialog 145 "Movie": checkbox 1034
    QT_TRANSLATE_NOOP("dialog 145", "Check10"),
    //: dialog 177 "Vorn Dek 2": title
    QT_TRANSLATE_NOOP("dialog 177", "Vorn Dek 2"),
    //: dialog 177 "Vorn Dek 2": button 1
    QT_TRANSLATE_NOOP("dialog 177", "Save"),
    //: dialog 177 "Vorn Dek 2": button 2
    QT_TRANSLATE_NOOP("dialog 177", "Return"),
    //: dialog 178 "GEN": static 1901
    QT_TRANSLATE_NOOP("dialog 178", "AutoRun:"),
    //: dialog 178 "GEN": checkbox 1038
    QT_TRANSLATE_NOOP("dialog 178", "Navigation"),
    //: dialog 178 "GEN": checkbox 1056
    QT_TRANSLATE_NOOP("dialog 178", "Logo"),
    //: dialog 178 "GEN": static 1052
    QT_TRANSLATE_NOOP("dialog 178", "AutoRun Delay:"),
    //: dialog 178 "GEN": static 1902
    QT_TRANSLATE_NOOP("dialog 178", "Auto GPS Time:"),
    //: dialog 178 "GEN": static 1903
    QT_TRANSLATE_NOOP("dialog 178", "GPS Port:"),
    //: dialog 178 "GEN": static 1904
    QT_TRANSLATE_NOOP("dialog 178", "GPS Speed:"),
    //: dialog 178 "GEN": static 1905
    QT_TRANSLATE_NOOP("dialog 178", "Auto Window:"),
    //: dialog 178 "GEN": static 1906
    QT_TRANSLATE_NOOP("dialog 178", "ToolBar:"),
    //: dialog 180 "MP3": static 1901
    QT_TRANSLATE_NOOP("dialog 180", "PlayList:"),
    //: dialog 180 "MP3": static 1057
    QT_TRANSLATE_NOOP("dialog 180", "Auto Play:"),
    //: dialog 180 "MP3": static 1058
    QT_TRANSLATE_NOOP("dialog 180", "FullScreen:"),
    //: dialog 180 "MP3": static 1902
    QT_TRANSLATE_NOOP("dialog 180", "Video Player:"),
    //: dialog 180 "MP3": static 1903
    QT_TRANSLATE_NOOP("dialog 180", "MP3 Player:"),
    //: dialog 181 "LOG": static 1901
    QT_TRANSLATE_NOOP("dialog 181", "Logo:"),
    //: dialog 181 "LOG": static 1902
    QT_TRANSLATE_NOOP("dialog 181", "Refresh Time:"),
    //: dialog 181 "LOG": static 1903
    QT_TRANSLATE_NOOP("dialog 181", "Display Time:"),
    //: dialog 181 "LOG": static 1904
    QT_TRANSLATE_NOOP("dialog 181", "순서:"),
    //: dialog 181 "LOG": radio 1042
    QT_TRANSLATE_NOOP("dialog 181", "무작위"),
    //: dialog 181 "LOG": radio 1046
    QT_TRANSLATE_NOOP("dialog 181", "차례대로"),
    //: dialog 195 "GPS": static 1061
    QT_TRANSLATE_NOOP("dialog 195", "접속중..."),
    //: dialog 195 "GPS": static 1000
    QT_TRANSLATE_NOOP("dialog 195", "상태:"),
    //: dialog 203 "NAVI": static 1901
    QT_TRANSLATE_NOOP("dialog 203", "Navigation Software:"),
    //: dialog 210 "Task Manager": title
    QT_TRANSLATE_NOOP("dialog 210", "Task Manager"),
    //: dialog 210 "Task Manager": button 1071
    QT_TRANSLATE_NOOP("dialog 210", "End Task"),
    //: dialog 210 "Task Manager": button 1072
    QT_TRANSLATE_NOOP("dialog 210", "Switch"),
    //: dialog 210 "Task Manager": button 1074
    QT_TRANSLATE_NOOP("dialog 210", "On Top"),
    //: dialog 210 "Task Manager": button 1075
    QT_TRANSLATE_NOOP("dialog 210", "Release"),
    //: dialog 210 "Task Manager": button 2
    QT_TRANSLATE_NOOP("dialog 210", "Return"),
    //: dialog 216 "SKN": static 1901
    QT_TRANSLATE_NOOP("dialog 216", "Skin:"),
    //: dialog 216 "SKN": static 1902
    QT_TRANSLATE_NOOP("dialog 216", "Edit:"),
    //: dialog 216 "SKN": static 1903
    QT_TRANSLATE_NOOP("dialog 216", "배경변경:"),
    //: dialog 216 "SKN": checkbox 1080
    QT_TRANSLATE_NOOP("dialog 216", "자동"),
    //: dialog 216 "SKN": static 1904
    QT_TRANSLATE_NOOP("dialog 216", "변경간격:"),
    //: dialog 216 "SKN": static 1905
    QT_TRANSLATE_NOOP("dialog 216", "분"),
    //: dialog 217 "DAY": static 1901
    QT_TRANSLATE_NOOP("dialog 217", "Mode:"),
    //: dialog 217 "DAY": static 1902
    QT_TRANSLATE_NOOP("dialog 217", "Day Skin:"),
    //: dialog 217 "DAY": static 1903
    QT_TRANSLATE_NOOP("dialog 217", "Night Skin:"),
    //: dialog 217 "DAY": static 1904
    QT_TRANSLATE_NOOP("dialog 217", "Latitude:"),
    //: dialog 217 "DAY": static 1905
    QT_TRANSLATE_NOOP("dialog 217", "Longitude:"),
    //: dialog 217 "DAY": static 1906
    QT_TRANSLATE_NOOP("dialog 217", "Day %:"),
    //: dialog 217 "DAY": static 1907
    QT_TRANSLATE_NOOP("dialog 217", "Night %:"),
    //: dialog 243 "Layout": title
    QT_TRANSLATE_NOOP("dialog 243", "Layout"),
    //: dialog 243 "Layout": static 1123
    QT_TRANSLATE_NOOP("dialog 243", "Step:"),
    //: dialog 243 "Layout": static 1124
    QT_TRANSLATE_NOOP("dialog 243", "Move X:"),
    //: dialog 243 "Layout": button 1094
    QT_TRANSLATE_NOOP("dialog 243", "L"),
    //: dialog 243 "Layout": button 1095
    QT_TRANSLATE_NOOP("dialog 243", "R"),
    //: dialog 243 "Layout": static 1126, static 1127
    QT_TRANSLATE_NOOP("dialog 243", "Y:"),
    //: dialog 243 "Layout": button 1092
    QT_TRANSLATE_NOOP("dialog 243", "U"),
    //: dialog 243 "Layout": button 1093
    QT_TRANSLATE_NOOP("dialog 243", "D"),
    //: dialog 243 "Layout": static 1125
    QT_TRANSLATE_NOOP("dialog 243", "Size X:"),
    //: dialog 243 "Layout": button 1101, button 1099
    QT_TRANSLATE_NOOP("dialog 243", "S"),
    //: dialog 243 "Layout": button 1102, button 1100
    QT_TRANSLATE_NOOP("dialog 243", "B"),
    //: dialog 243 "Layout": static 1115
    QT_TRANSLATE_NOOP("dialog 243", "Action:"),
    //: dialog 243 "Layout": static 1116
    QT_TRANSLATE_NOOP("dialog 243", "ImageUP:"),
    //: dialog 243 "Layout": static 1117
    QT_TRANSLATE_NOOP("dialog 243", "ImageDN:"),
    //: dialog 243 "Layout": button 1110
    QT_TRANSLATE_NOOP("dialog 243", "Del"),
    //: dialog 243 "Layout": static 1118
    QT_TRANSLATE_NOOP("dialog 243", "TrColor:"),
    //: dialog 243 "Layout": button 1108
    QT_TRANSLATE_NOOP("dialog 243", "Def"),
    //: dialog 243 "Layout": button 1112
    QT_TRANSLATE_NOOP("dialog 243", "Get"),
    //: dialog 243 "Layout": button 1111
    QT_TRANSLATE_NOOP("dialog 243", "Auto"),
    //: dialog 243 "Layout": static 1120
    QT_TRANSLATE_NOOP("dialog 243", "TxColor:"),
    //: dialog 243 "Layout": static 1122
    QT_TRANSLATE_NOOP("dialog 243", "Size:"),
    //: dialog 243 "Layout": static 1119
    QT_TRANSLATE_NOOP("dialog 243", "표시:"),
    //: dialog 243 "Layout": checkbox 1128
    QT_TRANSLATE_NOOP("dialog 243", "보이기"),
    //: dialog 243 "Layout": button 1
    QT_TRANSLATE_NOOP("dialog 243", "Save"),
    //: dialog 243 "Layout": button 2
    QT_TRANSLATE_NOOP("dialog 243", "Return"),
    //: dialog 244 "스킨 설정": title
    QT_TRANSLATE_NOOP("dialog 244", "스킨 설정"),
    //: dialog 244 "스킨 설정": button 1087
    QT_TRANSLATE_NOOP("dialog 244", "D"),
    //: dialog 244 "스킨 설정": static 1140
    QT_TRANSLATE_NOOP("dialog 244", "Name:"),
    //: dialog 244 "스킨 설정": static 1141
    QT_TRANSLATE_NOOP("dialog 244", "Background:"),
    //: dialog 244 "스킨 설정": static 1142
    QT_TRANSLATE_NOOP("dialog 244", "Transp. Color:"),
    //: dialog 244 "스킨 설정": button 1108
    QT_TRANSLATE_NOOP("dialog 244", "Get"),
    //: dialog 244 "스킨 설정": button 1109
    QT_TRANSLATE_NOOP("dialog 244", "Auto"),
    //: dialog 244 "스킨 설정": button 1107
    QT_TRANSLATE_NOOP("dialog 244", "전체 적용"),
    //: dialog 244 "스킨 설정": static 1143
    QT_TRANSLATE_NOOP("dialog 244", "Load Position:"),
    //: dialog 244 "스킨 설정": static 1144
    QT_TRANSLATE_NOOP("dialog 244", "Layout:"),
    //: dialog 244 "스킨 설정": button 1114
    QT_TRANSLATE_NOOP("dialog 244", "Default"),
    //: dialog 244 "스킨 설정": static 1145
    QT_TRANSLATE_NOOP("dialog 244", "Other size:"),
    //: dialog 244 "스킨 설정": button 1147
    QT_TRANSLATE_NOOP("dialog 244", "Write"),
    //: dialog 244 "스킨 설정": button 1
    QT_TRANSLATE_NOOP("dialog 244", "Save"),
    //: dialog 244 "스킨 설정": button 2
    QT_TRANSLATE_NOOP("dialog 244", "Quit"),
    //: dialog 247 "VornDek": static 1121
    QT_TRANSLATE_NOOP("dialog 247", "Version"),
    //: dialog 247 "VornDek": static 1902
    QT_TRANSLATE_NOOP("dialog 247", "제작 : VornDek 개발팀"),
    //: dialog 247 "VornDek": static 1903
    QT_TRANSLATE_NOOP("dialog 247", "www.vorndek.example"),
    //: dialog 247 "VornDek": static 1904
    QT_TRANSLATE_NOOP("dialog 247", "forum.vorndek.example"),
    //: dialog 249 "배경선택": title
    QT_TRANSLATE_NOOP("dialog 249", "배경선택"),
    //: dialog 249 "배경선택": static 65535
    QT_TRANSLATE_NOOP("dialog 249", "로고색상:"),
    //: dialog 249 "배경선택": radio 1129
    QT_TRANSLATE_NOOP("dialog 249", "흰색"),
    //: dialog 249 "배경선택": radio 1130
    QT_TRANSLATE_NOOP("dialog 249", "검정"),
    //: dialog 249 "배경선택": button 1
    QT_TRANSLATE_NOOP("dialog 249", "선택"),
    //: dialog 249 "배경선택": button 2
    QT_TRANSLATE_NOOP("dialog 249", "취소"),
};
