<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ko_KR">
<context>
    <name>dialog 138</name>
    <message>
        <source>Select Item</source>
        <extracomment>dialog 138: static 1070</extracomment>
        <translation>Tap to delete</translation>
    </message>
</context>
<context>
    <name>dialog 145</name>
    <message>
        <source>Check1</source>
        <extracomment>dialog 145 &quot;Movie&quot;: checkbox 1025</extracomment>
        <translation>Check1</translation>
    </message>
    <message>
        <source>Check2</source>
        <extracomment>dialog 145 &quot;Movie&quot;: checkbox 1026</extracomment>
        <translation>Check2</translation>
    </message>
    <message>
        <source>Check3</source>
        <extracomment>dialog 145 &quot;Movie&quot;: checkbox 1027</extracomment>
        <translation>Check3</translation>
    </message>
    <message>
        <source>Check4</source>
        <extracomment>dialog 145 &quot;Movie&quot;: checkbox 1028</extracomment>
        <translation>Check4</translation>
    </message>
    <message>
        <source>Check5</source>
        <extracomment>dialog 145 &quot;Movie&quot;: checkbox 1029</extracomment>
        <translation>Check5</translation>
    </message>
    <message>
        <source>Check6</source>
        <extracomment>dialog 145 &quot;Movie&quot;: checkbox 1030</extracomment>
        <translation>Check6</translation>
    </message>
    <message>
        <source>Check7</source>
        <extracomment>dialog 145 &quot;Movie&quot;: checkbox 1031</extracomment>
        <translation>Check7</translation>
    </message>
    <message>
        <source>Check8</source>
        <extracomment>dialog 145 &quot;Movie&quot;: checkbox 1032</extracomment>
        <translation>Check8</translation>
    </message>
    <message>
        <source>Check9</source>
        <extracomment>dialog 145 &quot;Movie&quot;: checkbox 1033</extracomment>
        <translation>Check9</translation>
    </message>
    <message>
        <source>Check10</source>
        <extracomment>dialog 145 &quot;Movie&quot;: checkbox 1034</extracomment>
        <translation>Check10</translation>
    </message>
</context>
<context>
    <name>dialog 177</name>
    <message>
        <source>Vorn Dek 2</source>
        <extracomment>dialog 177 &quot;Vorn Dek 2&quot;: title</extracomment>
        <translation>Vorn Dek 2</translation>
    </message>
    <message>
        <source>Save</source>
        <extracomment>dialog 177 &quot;Vorn Dek 2&quot;: button 1</extracomment>
        <translation>Save</translation>
    </message>
    <message>
        <source>Return</source>
        <extracomment>dialog 177 &quot;Vorn Dek 2&quot;: button 2</extracomment>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>dialog 178</name>
    <message>
        <source>AutoRun:</source>
        <extracomment>dialog 178 &quot;GEN&quot;: static 1901</extracomment>
        <translation>Autostart:</translation>
    </message>
    <message>
        <source>Navigation</source>
        <extracomment>dialog 178 &quot;GEN&quot;: checkbox 1038</extracomment>
        <translation>Navigation</translation>
    </message>
    <message>
        <source>Logo</source>
        <extracomment>dialog 178 &quot;GEN&quot;: checkbox 1056</extracomment>
        <translation>Logo</translation>
    </message>
    <message>
        <source>AutoRun Delay:</source>
        <extracomment>dialog 178 &quot;GEN&quot;: static 1052</extracomment>
        <translation>Start delay:</translation>
    </message>
    <message>
        <source>Auto GPS Time:</source>
        <extracomment>dialog 178 &quot;GEN&quot;: static 1902</extracomment>
        <translation>GPS clock:</translation>
    </message>
    <message>
        <source>GPS Port:</source>
        <extracomment>dialog 178 &quot;GEN&quot;: static 1903</extracomment>
        <translation>GPS port:</translation>
    </message>
    <message>
        <source>GPS Speed:</source>
        <extracomment>dialog 178 &quot;GEN&quot;: static 1904</extracomment>
        <translation>GPS speed:</translation>
    </message>
    <message>
        <source>Auto Window:</source>
        <extracomment>dialog 178 &quot;GEN&quot;: static 1905</extracomment>
        <translation>Desktop:</translation>
    </message>
    <message>
        <source>ToolBar:</source>
        <extracomment>dialog 178 &quot;GEN&quot;: static 1906</extracomment>
        <translation>Toolbar:</translation>
    </message>
</context>
<context>
    <name>dialog 180</name>
    <message>
        <source>PlayList:</source>
        <extracomment>dialog 180 &quot;MP3&quot;: static 1901</extracomment>
        <translation>Play list:</translation>
    </message>
    <message>
        <source>Auto Play:</source>
        <extracomment>dialog 180 &quot;MP3&quot;: static 1057</extracomment>
        <translation>Autoplay:</translation>
    </message>
    <message>
        <source>FullScreen:</source>
        <extracomment>dialog 180 &quot;MP3&quot;: static 1058</extracomment>
        <translation>Full screen:</translation>
    </message>
    <message>
        <source>Video Player:</source>
        <extracomment>dialog 180 &quot;MP3&quot;: static 1902</extracomment>
        <translation>Video player:</translation>
    </message>
    <message>
        <source>MP3 Player:</source>
        <extracomment>dialog 180 &quot;MP3&quot;: static 1903</extracomment>
        <translation>Music player:</translation>
    </message>
</context>
<context>
    <name>dialog 181</name>
    <message>
        <source>Logo:</source>
        <extracomment>dialog 181 &quot;LOG&quot;: static 1901</extracomment>
        <translation>Logo:</translation>
    </message>
    <message>
        <source>Refresh Time:</source>
        <extracomment>dialog 181 &quot;LOG&quot;: static 1902</extracomment>
        <translation>Refresh time:</translation>
    </message>
    <message>
        <source>Display Time:</source>
        <extracomment>dialog 181 &quot;LOG&quot;: static 1903</extracomment>
        <translation>Display time:</translation>
    </message>
    <message>
        <source>순서:</source>
        <extracomment>dialog 181 &quot;LOG&quot;: static 1904</extracomment>
        <translation>Order:</translation>
    </message>
    <message>
        <source>무작위</source>
        <extracomment>dialog 181 &quot;LOG&quot;: radio 1042</extracomment>
        <translation>Random</translation>
    </message>
    <message>
        <source>차례대로</source>
        <extracomment>dialog 181 &quot;LOG&quot;: radio 1046</extracomment>
        <translation>In order</translation>
    </message>
</context>
<context>
    <name>dialog 195</name>
    <message>
        <source>접속중...</source>
        <extracomment>dialog 195 &quot;GPS&quot;: static 1061</extracomment>
        <translation>Please wait...</translation>
    </message>
    <message>
        <source>상태:</source>
        <extracomment>dialog 195 &quot;GPS&quot;: static 1000</extracomment>
        <translation>Status:</translation>
    </message>
</context>
<context>
    <name>dialog 203</name>
    <message>
        <source>Navigation Software:</source>
        <extracomment>dialog 203 &quot;NAVI&quot;: static 1901</extracomment>
        <translation>Navigation program:</translation>
    </message>
</context>
<context>
    <name>dialog 210</name>
    <message>
        <source>Task Manager</source>
        <extracomment>dialog 210 &quot;Task Manager&quot;: title</extracomment>
        <translation>Task Manager</translation>
    </message>
    <message>
        <source>End Task</source>
        <extracomment>dialog 210 &quot;Task Manager&quot;: button 1071</extracomment>
        <translation>Close</translation>
    </message>
    <message>
        <source>Switch</source>
        <extracomment>dialog 210 &quot;Task Manager&quot;: button 1072</extracomment>
        <translation>Go to</translation>
    </message>
    <message>
        <source>On Top</source>
        <extracomment>dialog 210 &quot;Task Manager&quot;: button 1074</extracomment>
        <translation>On top</translation>
    </message>
    <message>
        <source>Release</source>
        <extracomment>dialog 210 &quot;Task Manager&quot;: button 1075</extracomment>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Return</source>
        <extracomment>dialog 210 &quot;Task Manager&quot;: button 2</extracomment>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>dialog 216</name>
    <message>
        <source>Skin:</source>
        <extracomment>dialog 216 &quot;SKN&quot;: static 1901</extracomment>
        <translation>Skin:</translation>
    </message>
    <message>
        <source>Edit:</source>
        <extracomment>dialog 216 &quot;SKN&quot;: static 1902</extracomment>
        <translation>Edit:</translation>
    </message>
    <message>
        <source>배경변경:</source>
        <extracomment>dialog 216 &quot;SKN&quot;: static 1903</extracomment>
        <translation>Backdrop:</translation>
    </message>
    <message>
        <source>자동</source>
        <extracomment>dialog 216 &quot;SKN&quot;: checkbox 1080</extracomment>
        <translation>Auto</translation>
    </message>
    <message>
        <source>변경간격:</source>
        <extracomment>dialog 216 &quot;SKN&quot;: static 1904</extracomment>
        <translation>Minutes:</translation>
    </message>
    <message>
        <source>분</source>
        <extracomment>dialog 216 &quot;SKN&quot;: static 1905</extracomment>
        <translatorcomment>Left blank: the label before the list says &quot;Minutes:&quot;, and this control has no room for &quot;min&quot;.</translatorcomment>
        <translation> </translation>
    </message>
</context>
<context>
    <name>dialog 217</name>
    <message>
        <source>Mode:</source>
        <extracomment>dialog 217 &quot;DAY&quot;: static 1901</extracomment>
        <translation>Mode:</translation>
    </message>
    <message>
        <source>Day Skin:</source>
        <extracomment>dialog 217 &quot;DAY&quot;: static 1902</extracomment>
        <translation>Day skin:</translation>
    </message>
    <message>
        <source>Night Skin:</source>
        <extracomment>dialog 217 &quot;DAY&quot;: static 1903</extracomment>
        <translation>Night skin:</translation>
    </message>
    <message>
        <source>Latitude:</source>
        <extracomment>dialog 217 &quot;DAY&quot;: static 1904</extracomment>
        <translation>Latitude:</translation>
    </message>
    <message>
        <source>Longitude:</source>
        <extracomment>dialog 217 &quot;DAY&quot;: static 1905</extracomment>
        <translation>Longitude:</translation>
    </message>
    <message>
        <source>Day %:</source>
        <extracomment>dialog 217 &quot;DAY&quot;: static 1906</extracomment>
        <translation>Day %:</translation>
    </message>
    <message>
        <source>Night %:</source>
        <extracomment>dialog 217 &quot;DAY&quot;: static 1907</extracomment>
        <translation>Night %:</translation>
    </message>
</context>
<context>
    <name>dialog 243</name>
    <message>
        <source>Layout</source>
        <extracomment>dialog 243 &quot;Layout&quot;: title</extracomment>
        <translation>Layout</translation>
    </message>
    <message>
        <source>Step:</source>
        <extracomment>dialog 243 &quot;Layout&quot;: static 1123</extracomment>
        <translation>Step:</translation>
    </message>
    <message>
        <source>Move X:</source>
        <extracomment>dialog 243 &quot;Layout&quot;: static 1124</extracomment>
        <translation>Move X:</translation>
    </message>
    <message>
        <source>L</source>
        <extracomment>dialog 243 &quot;Layout&quot;: button 1094</extracomment>
        <translation>L</translation>
    </message>
    <message>
        <source>R</source>
        <extracomment>dialog 243 &quot;Layout&quot;: button 1095</extracomment>
        <translation>R</translation>
    </message>
    <message>
        <source>Y:</source>
        <extracomment>dialog 243 &quot;Layout&quot;: static 1126, static 1127</extracomment>
        <translation>Y:</translation>
    </message>
    <message>
        <source>U</source>
        <extracomment>dialog 243 &quot;Layout&quot;: button 1092</extracomment>
        <translation>U</translation>
    </message>
    <message>
        <source>D</source>
        <extracomment>dialog 243 &quot;Layout&quot;: button 1093</extracomment>
        <translation>D</translation>
    </message>
    <message>
        <source>Size X:</source>
        <extracomment>dialog 243 &quot;Layout&quot;: static 1125</extracomment>
        <translation>Size X:</translation>
    </message>
    <message>
        <source>S</source>
        <extracomment>dialog 243 &quot;Layout&quot;: button 1101, button 1099</extracomment>
        <translation>S</translation>
    </message>
    <message>
        <source>B</source>
        <extracomment>dialog 243 &quot;Layout&quot;: button 1102, button 1100</extracomment>
        <translation>B</translation>
    </message>
    <message>
        <source>Action:</source>
        <extracomment>dialog 243 &quot;Layout&quot;: static 1115</extracomment>
        <translation>Action:</translation>
    </message>
    <message>
        <source>ImageUP:</source>
        <extracomment>dialog 243 &quot;Layout&quot;: static 1116</extracomment>
        <translation>Normal:</translation>
    </message>
    <message>
        <source>ImageDN:</source>
        <extracomment>dialog 243 &quot;Layout&quot;: static 1117</extracomment>
        <translation>Pressed:</translation>
    </message>
    <message>
        <source>Del</source>
        <extracomment>dialog 243 &quot;Layout&quot;: button 1110</extracomment>
        <translation>Del</translation>
    </message>
    <message>
        <source>TrColor:</source>
        <extracomment>dialog 243 &quot;Layout&quot;: static 1118</extracomment>
        <translation>Transp.:</translation>
    </message>
    <message>
        <source>Def</source>
        <extracomment>dialog 243 &quot;Layout&quot;: button 1108</extracomment>
        <translation>Def</translation>
    </message>
    <message>
        <source>Get</source>
        <extracomment>dialog 243 &quot;Layout&quot;: button 1112</extracomment>
        <translation>Get</translation>
    </message>
    <message>
        <source>Auto</source>
        <extracomment>dialog 243 &quot;Layout&quot;: button 1111</extracomment>
        <translation>Auto</translation>
    </message>
    <message>
        <source>TxColor:</source>
        <extracomment>dialog 243 &quot;Layout&quot;: static 1120</extracomment>
        <translation>Text:</translation>
    </message>
    <message>
        <source>Size:</source>
        <extracomment>dialog 243 &quot;Layout&quot;: static 1122</extracomment>
        <translation>Size:</translation>
    </message>
    <message>
        <source>표시:</source>
        <extracomment>dialog 243 &quot;Layout&quot;: static 1119</extracomment>
        <translation>Show</translation>
    </message>
    <message>
        <source>보이기</source>
        <extracomment>dialog 243 &quot;Layout&quot;: checkbox 1128</extracomment>
        <translation>Visible</translation>
    </message>
    <message>
        <source>Save</source>
        <extracomment>dialog 243 &quot;Layout&quot;: button 1</extracomment>
        <translation>Save</translation>
    </message>
    <message>
        <source>Return</source>
        <extracomment>dialog 243 &quot;Layout&quot;: button 2</extracomment>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>dialog 244</name>
    <message>
        <source>스킨 설정</source>
        <extracomment>dialog 244 &quot;스킨 설정&quot;: title</extracomment>
        <translation>Skin settings</translation>
    </message>
    <message>
        <source>D</source>
        <extracomment>dialog 244 &quot;스킨 설정&quot;: button 1087</extracomment>
        <translation>D</translation>
    </message>
    <message>
        <source>Name:</source>
        <extracomment>dialog 244 &quot;스킨 설정&quot;: static 1140</extracomment>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Background:</source>
        <extracomment>dialog 244 &quot;스킨 설정&quot;: static 1141</extracomment>
        <translation>Background:</translation>
    </message>
    <message>
        <source>Transp. Color:</source>
        <extracomment>dialog 244 &quot;스킨 설정&quot;: static 1142</extracomment>
        <translation>Transparent:</translation>
    </message>
    <message>
        <source>Get</source>
        <extracomment>dialog 244 &quot;스킨 설정&quot;: button 1108</extracomment>
        <translation>Get</translation>
    </message>
    <message>
        <source>Auto</source>
        <extracomment>dialog 244 &quot;스킨 설정&quot;: button 1109</extracomment>
        <translation>Auto</translation>
    </message>
    <message>
        <source>전체 적용</source>
        <extracomment>dialog 244 &quot;스킨 설정&quot;: button 1107</extracomment>
        <translation>Apply to all</translation>
    </message>
    <message>
        <source>Load Position:</source>
        <extracomment>dialog 244 &quot;스킨 설정&quot;: static 1143</extracomment>
        <translation>Load positions:</translation>
    </message>
    <message>
        <source>Layout:</source>
        <extracomment>dialog 244 &quot;스킨 설정&quot;: static 1144</extracomment>
        <translation>Layout:</translation>
    </message>
    <message>
        <source>Default</source>
        <extracomment>dialog 244 &quot;스킨 설정&quot;: button 1114</extracomment>
        <translation>Default</translation>
    </message>
    <message>
        <source>Other size:</source>
        <extracomment>dialog 244 &quot;스킨 설정&quot;: static 1145</extracomment>
        <translation>Other size:</translation>
    </message>
    <message>
        <source>Write</source>
        <extracomment>dialog 244 &quot;스킨 설정&quot;: button 1147</extracomment>
        <translation>Write</translation>
    </message>
    <message>
        <source>Save</source>
        <extracomment>dialog 244 &quot;스킨 설정&quot;: button 1</extracomment>
        <translation>Save</translation>
    </message>
    <message>
        <source>Quit</source>
        <extracomment>dialog 244 &quot;스킨 설정&quot;: button 2</extracomment>
        <translation>Quit</translation>
    </message>
</context>
<context>
    <name>dialog 247</name>
    <message>
        <source>Version</source>
        <extracomment>dialog 247 &quot;VornDek&quot;: static 1121</extracomment>
        <translation>Version</translation>
    </message>
    <message>
        <source>제작 : VornDek 개발팀</source>
        <extracomment>dialog 247 &quot;VornDek&quot;: static 1902</extracomment>
        <translation>Made by the VornDek team</translation>
    </message>
    <message>
        <source>www.vorndek.example</source>
        <extracomment>dialog 247 &quot;VornDek&quot;: static 1903</extracomment>
        <translation>www.vorndek.example</translation>
    </message>
    <message>
        <source>forum.vorndek.example</source>
        <extracomment>dialog 247 &quot;VornDek&quot;: static 1904</extracomment>
        <translation>forum.vorndek.example</translation>
    </message>
</context>
<context>
    <name>dialog 249</name>
    <message>
        <source>배경선택</source>
        <extracomment>dialog 249 &quot;배경선택&quot;: title</extracomment>
        <translation>Choose background</translation>
    </message>
    <message>
        <source>로고색상:</source>
        <extracomment>dialog 249 &quot;배경선택&quot;: static 65535</extracomment>
        <translation>Colour:</translation>
    </message>
    <message>
        <source>흰색</source>
        <extracomment>dialog 249 &quot;배경선택&quot;: radio 1129</extracomment>
        <translation>White</translation>
    </message>
    <message>
        <source>검정</source>
        <extracomment>dialog 249 &quot;배경선택&quot;: radio 1130</extracomment>
        <translation>Black</translation>
    </message>
    <message>
        <source>선택</source>
        <extracomment>dialog 249 &quot;배경선택&quot;: button 1</extracomment>
        <translation>OK</translation>
    </message>
    <message>
        <source>취소</source>
        <extracomment>dialog 249 &quot;배경선택&quot;: button 2</extracomment>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>dialog 32001</name>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>dialog 32002</name>
    <message>
        <source>Colour</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>gps time</name>
    <message>
        <source>GPS 접속중...</source>
        <translation>Finding the GPS...</translation>
    </message>
    <message>
        <source>GPS 접속실패<byte value="xd"/>
[</source>
        <extracomment>Followed by the port name and &quot;]&quot;: two lines.</extracomment>
        <translation>No GPS<byte value="xd"/>
[</translation>
    </message>
    <message>
        <source>GPS 접속성공</source>
        <translation>GPS found</translation>
    </message>
    <message>
        <source>GPS 환경설정 실패</source>
        <translation>GPS setup failed</translation>
    </message>
    <message>
        <source>GPS 신호 수신중...</source>
        <translation>Receiving signal...</translation>
    </message>
    <message>
        <source>GPS 신호 분석중...</source>
        <translation>Reading signal...</translation>
    </message>
    <message>
        <source>GPS 시간설정 실패</source>
        <translation>Clock not set</translation>
    </message>
    <message>
        <source>GPS 수신 완료</source>
        <translation>Clock set</translation>
    </message>
</context>
<context>
    <name>levels</name>
    <message>
        <source>사운드 서버에 연결할수 없습니다.</source>
        <translation>The sound system cannot be reached.</translation>
    </message>
    <message>
        <source>화면 밝기를 조절할수 없습니다.</source>
        <translation>The screen brightness cannot be changed.</translation>
    </message>
    <message>
        <source>음량</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>밝기</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>음소거</source>
        <translation>Muted</translation>
    </message>
</context>
<context>
    <name>messages</name>
    <message>
        <source>알림</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>에러</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>확인</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>읽기</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>저장</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>[%1] 환경파일을 열수 없습니다.</source>
        <extracomment>%1 is the folder of the file.</extracomment>
        <translation>The settings file in [%1] cannot be opened.</translation>
    </message>
    <message>
        <source>의 파일유형을 알수 없습니다.</source>
        <extracomment>Follows a file&apos;s path directly.</extracomment>
        <translation>: the type of this file is not known.</translation>
    </message>
    <message>
        <source>은 지원하지 않는 파일유형 입니다.</source>
        <extracomment>Follows a file&apos;s path directly.</extracomment>
        <translation>: files of this type cannot be opened.</translation>
    </message>
    <message>
        <source>를 실행할수 없습니다.</source>
        <extracomment>Follows a file&apos;s path directly.</extracomment>
        <translation> cannot be started.</translation>
    </message>
    <message>
        <source>를 찾을수 없습니다.</source>
        <extracomment>Follows a file&apos;s path directly.</extracomment>
        <translation> cannot be found.</translation>
    </message>
    <message>
        <source>[%1] 장치 폴더를 쓸수 없습니다.<byte value="xd"/>
<byte value="xd"/>
%2<byte value="xd"/>
<byte value="xd"/>
VORNDEK_DEVICE로 쓸수 있는 폴더를 지정하세요.</source>
        <extracomment>%1 is the folder, %2 which folder failed and why (in English).</extracomment>
        <translation>The device folder [%1] cannot be written.<byte value="xd"/>
<byte value="xd"/>
%2<byte value="xd"/>
<byte value="xd"/>
Set VORNDEK_DEVICE to a folder that can be written.</translation>
    </message>
    <message>
        <source>[%1] 스킨 파일을 찾을수 없습니다.<byte value="xd"/>
<byte value="xd"/>
환경 설정에서 스킨을 지정하세요.</source>
        <extracomment>%1 is the skin file&apos;s name.</extracomment>
        <translation>The skin file [%1] cannot be found.<byte value="xd"/>
<byte value="xd"/>
Choose a skin in the settings.</translation>
    </message>
    <message>
        <source>[%1]는 알수없는 명령입니다.</source>
        <extracomment>%1 is the skin&apos;s action text.</extracomment>
        <translation>[%1] is not a known command.</translation>
    </message>
    <message>
        <source>네비게이션이 %1초 후 자동 실행됩니다.</source>
        <extracomment>%1 is the number of seconds left.</extracomment>
        <translation>Navigation starts in %1 seconds.</translation>
    </message>
    <message>
        <source>이미지 뷰어가 %1초 후 자동 실행됩니다.</source>
        <extracomment>%1 is the number of seconds left.</extracomment>
        <translation>The picture viewer starts in %1 seconds.</translation>
    </message>
    <message>
        <source>환경설정에서 네비게이션을 지정하세요.</source>
        <translation>Choose the navigation program in the settings.</translation>
    </message>
    <message>
        <source>환경설정에서 MP3 플레이어를 지정하세요.</source>
        <translation>Choose the music player in the settings.</translation>
    </message>
    <message>
        <source>버튼 설정창을 닫아주세요.</source>
        <translation>Close the button layout window first.</translation>
    </message>
    <message>
        <source>기본 투명색을 입력후 시도 하세요.</source>
        <translation>Enter the transparent colour first, then try again.</translation>
    </message>
    <message>
        <source>모든 버튼에 적용하세겠습니까?</source>
        <translation>Apply to all buttons?</translation>
    </message>
    <message>
        <source>기존 설정된 위치 정보를 적용하시겠습니까?</source>
        <translation>Move the buttons to the positions the skin holds?</translation>
    </message>
    <message>
        <source>내용을 저장하지 않고 종료 하시겠습니까?</source>
        <translation>Quit without saving?</translation>
    </message>
    <message>
        <source>[%1] 파일이 이미 있습니다.<byte value="xd"/>
덮어쓰시겠습니까?</source>
        <extracomment>%1 is the file&apos;s path.</extracomment>
        <translation>The file [%1] is there already.<byte value="xd"/>
Replace it?</translation>
    </message>
    <message>
        <source>[%1] 파일을 만들었습니다.</source>
        <extracomment>%1 is the file&apos;s path.</extracomment>
        <translation>The file [%1] has been written.</translation>
    </message>
</context>
<context>
    <name>settings</name>
    <message>
        <source>VornDek</source>
        <translation>VornDek</translation>
    </message>
    <message>
        <source>GEN</source>
        <translation>General</translation>
    </message>
    <message>
        <source>NAVI</source>
        <translation>Navi</translation>
    </message>
    <message>
        <source>MP3</source>
        <translation>Media</translation>
    </message>
    <message>
        <source>LOG</source>
        <translation>Logo</translation>
    </message>
    <message>
        <source>SKN</source>
        <translation>Skin</translation>
    </message>
    <message>
        <source>DAY</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>버젼 : %1</source>
        <extracomment>%1 is the version.</extracomment>
        <translation>Version: %1</translation>
    </message>
</context>
<context>
    <name>shortcuts and media</name>
    <message>
        <source>단축아이콘 삭제</source>
        <translation>Delete shortcut</translation>
    </message>
    <message>
        <source>를 열수 없습니다.</source>
        <extracomment>Follows a file&apos;s path directly.</extracomment>
        <translation> cannot be opened.</translation>
    </message>
    <message>
        <source>선택된 파일이 없습니다.</source>
        <translation>No file is chosen.</translation>
    </message>
    <message>
        <source>환경설정에서 동영상 플레이어를 지정하세요.</source>
        <translation>Choose the video player in the settings.</translation>
    </message>
    <message>
        <source>
위 파일은 이름에 재생목록에 쓸 수 없는 글자가 있어 재생목록에서 뺐습니다.</source>
        <extracomment>Follows the names of the files left out of the play list, one to a line: their names hold letters the play list cannot hold as they are.</extracomment>
        <translation>
These files were left out of the play list: their names hold letters that a play list cannot hold.</translation>
    </message>
    <message>
        <source> 단축아이콘을 삭제하시겠습니까?</source>
        <extracomment>Follows &quot;[&quot; + the shortcut&apos;s name + &quot;]&quot;.</extracomment>
        <translation>: delete this shortcut?</translation>
    </message>
    <message>
        <source> 삭제중 오류가 발생하였습니다.</source>
        <extracomment>Follows &quot;[&quot; + the shortcut&apos;s name + &quot;]&quot;.</extracomment>
        <translation>: the shortcut could not be deleted.</translation>
    </message>
</context>
<context>
    <name>task manager</name>
    <message>
        <source>프로세스</source>
        <translation>Programs</translation>
    </message>
    <message>
        <source>선택된 프로그램이 없습니다.</source>
        <translation>No program is chosen.</translation>
    </message>
    <message>
        <source>[%1] 프로그램을 최상위로 설정 하시겠습니까?<byte value="xd"/>
전체 화면 윈도우를 최상위로 설정하면 툴바가 숨겨집니다.</source>
        <extracomment>%1 is the window&apos;s title.</extracomment>
        <translation>Keep [%1] on top of the other windows?<byte value="xd"/>
A full-screen window kept on top hides the toolbar.</translation>
    </message>
</context>
</TS>
