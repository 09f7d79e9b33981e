<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name>QuarnixClass</name>
    <message>
        <source>Velmor Player</source>
        <translation>Velmor Player</translation>
    </message>
    <message>
        <source>00:00:00</source>
        <translation>00:00:00</translation>
    </message>
    <message>
        <source>tool test</source>
        <translation>도구 테스트</translation>
    </message>
    <message>
        <source>한국어</source>
        <translation>한국어</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>日本語</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>열기</source>
        <translation>열기</translation>
    </message>
</context>
<context>
    <name>Velmor_MediaPlayer</name>
    <message>
        <source>Velmor Player</source>
        <translation>Velmor Player</translation>
    </message>
    <message>
        <source>please check
if Velmor Player is already launched.</source>
        <translation>Velmor Player가 이미 실행 중인지
확인해 주세요.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>파일명</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>크기</translation>
    </message>
    <message>
        <source>file not exist!!!</source>
        <translation>파일이 존재하지 않습니다.</translation>
    </message>
    <message>
        <source>Save Complete!!!</source>
        <translation>저장이 완료되었습니다.</translation>
    </message>
    <message>
        <source>Select recording directory of SD Memory</source>
        <translation>SD 메모리의 recording 폴더를 선택하세요</translation>
    </message>
    <message>
        <source>Only recording directory is available!!</source>
        <translation>recording 폴더만 선택할 수 있습니다.</translation>
    </message>
    <message>
        <source>please check Directory</source>
        <translation>폴더를 확인해 주세요.</translation>
    </message>
</context>
<context>
    <name>adjustVideo_dialog</name>
    <message>
        <source>Adjust Video Quality</source>
        <translation>화질 조정</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>대비</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>밝기</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>기본값</translation>
    </message>
</context>
<context>
    <name>gps_view</name>
    <message>
        <source>gps_view</source>
        <translation>속도계</translation>
    </message>
</context>
<context>
    <name>gsensor_view</name>
    <message>
        <source>gsensor_view</source>
        <translation>G 센서</translation>
    </message>
</context>
<context>
    <name>loading_popup</name>
    <message>
        <source>Information</source>
        <translation>알림</translation>
    </message>
    <message>
        <source>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;
p, li { white-space: pre-wrap; }
&lt;/style&gt;&lt;/head&gt;&lt;body style=&quot; font-family:&apos;굴림&apos;; font-size:9pt; font-weight:400; font-style:normal;&quot;&gt;
&lt;p align=&quot;center&quot; style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:11pt; font-weight:600;&quot;&gt;Video File is being loaded from SD Memory.&lt;/span&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:11pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:18pt; font-weight:600;&quot;&gt;Waiting!!&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;
p, li { white-space: pre-wrap; }
&lt;/style&gt;&lt;/head&gt;&lt;body style=&quot; font-family:&apos;굴림&apos;; font-size:9pt; font-weight:400; font-style:normal;&quot;&gt;
&lt;p align=&quot;center&quot; style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:11pt; font-weight:600;&quot;&gt;SD 메모리에서 영상을 불러오는 중입니다.&lt;/span&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:11pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:18pt; font-weight:600;&quot;&gt;잠시만 기다려 주세요&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>map_viewer</name>
    <message>
        <source>map_viewer</source>
        <translation>지도</translation>
    </message>
    <message>
        <source>about:blank</source>
        <translation>about:blank</translation>
    </message>
</context>
<context>
    <name>msg_popup</name>
    <message>
        <source>msg_popup</source>
        <translation>메시지</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>텍스트</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Critical Error</source>
        <translation>심각한 오류</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>정보</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>경고</translation>
    </message>
</context>
</TS>
