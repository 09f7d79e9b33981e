<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name>Copy_Setup_dialog</name>
    <message>
        <source>Copy Setup</source>
        <translation>복사 설정</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>Rear</source>
        <translation>후방</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>전방</translation>
    </message>
    <message>
        <source>GPS Data</source>
        <translation>GPS 데이터</translation>
    </message>
</context>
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
    <message>
        <source>Check your SD card,please. 
 &apos;bbox.cfg&apos; file must be 
 in SD-Card&apos;s &apos;conf&apos; folder. 
 Reference the manual, please</source>
        <translation>SD 카드를 확인해 주세요.
&apos;bbox.cfg&apos; 파일은 SD 카드의 &apos;conf&apos; 폴더에
있어야 합니다. 설명서를 참고해 주세요.</translation>
    </message>
    <message>
        <source>This Setting Value cannot be written 
 Check your SD Card, please</source>
        <translation>설정값을 저장할 수 없습니다.
 SD 카드를 확인해 주세요.</translation>
    </message>
    <message>
        <source>This File cannot be written. 
 check your SD Card, please</source>
        <translation>파일을 저장할 수 없습니다.
 SD 카드를 확인해 주세요.</translation>
    </message>
    <message>
        <source>Please select the backup directory</source>
        <translation>백업할 폴더를 선택하세요</translation>
    </message>
    <message>
        <source>This recording cannot be played:
%1</source>
        <translation>이 녹화 영상을 재생할 수 없습니다:
%1</translation>
    </message>
    <message>
        <source>The file name is too long.</source>
        <translation>파일 이름이 너무 깁니다.</translation>
    </message>
    <message>
        <source>This File cannot be written.</source>
        <translation>파일을 저장할 수 없습니다.</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>파일 저장</translation>
    </message>
    <message>
        <source>Images (*.jpg)</source>
        <translation>이미지 (*.jpg)</translation>
    </message>
    <message>
        <source>X axis</source>
        <translation>X축</translation>
    </message>
    <message>
        <source>Y axis</source>
        <translation>Y축</translation>
    </message>
    <message>
        <source>Z axis</source>
        <translation>Z축</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>위도</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>경도</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>속도</translation>
    </message>
    <message>
        <source>Accident Report</source>
        <translation>사고 보고서</translation>
    </message>
    <message>
        <source>Car No.</source>
        <translation>차량 번호</translation>
    </message>
    <message>
        <source>Driver</source>
        <translation>운전자</translation>
    </message>
    <message>
        <source>Accident Date</source>
        <translation>사고 일시</translation>
    </message>
    <message>
        <source>Report Date</source>
        <translation>작성 일시</translation>
    </message>
    <message>
        <source>File Copy Failed - Source File does not exists.</source>
        <translation>파일 복사 실패 - 원본 파일이 없습니다.</translation>
    </message>
    <message>
        <source>File Copy Failed - Source is not a file.</source>
        <translation>파일 복사 실패 - 원본이 파일이 아닙니다.</translation>
    </message>
    <message>
        <source>File Copy Failed - Destination cannot be found.</source>
        <translation>파일 복사 실패 - 대상 폴더를 찾을 수 없습니다.</translation>
    </message>
    <message>
        <source>File Copy failed - Destination is neither a file or directory.</source>
        <translation>파일 복사 실패 - 대상이 파일도 폴더도 아닙니다.</translation>
    </message>
    <message>
        <source>File Copy failed - Source or destination file could not be opened.</source>
        <translation>파일 복사 실패 - 원본 또는 대상 파일을 열 수 없습니다.</translation>
    </message>
    <message>
        <source>File Copy</source>
        <translation>파일 복사</translation>
    </message>
    <message>
        <source>Abort Copy</source>
        <translation>복사 중지</translation>
    </message>
    <message>
        <source>Velmor Player cannot start:
another program uses
its report ports (%1).</source>
        <translation>Velmor Player를 시작할 수 없습니다:
다른 프로그램이 보고 포트(%1)를
사용하고 있습니다.</translation>
    </message>
    <message>
        <source>The recording cannot be copied:
the disk of the temporary folder
is full.</source>
        <translation>녹화 영상을 복사할 수 없습니다:
임시 폴더의 디스크가
가득 찼습니다.</translation>
    </message>
    <message>
        <source>The recording cannot be copied
to the temporary folder.</source>
        <translation>녹화 영상을 임시 폴더에
복사할 수 없습니다.</translation>
    </message>
    <message>
        <source>The rear recording cannot be copied:
the disk of the temporary folder
is full. The front plays alone.</source>
        <translation>후방 영상을 복사할 수 없습니다:
임시 폴더의 디스크가 가득 찼습니다.
전방 영상만 재생합니다.</translation>
    </message>
    <message>
        <source>The rear recording cannot be copied
to the temporary folder.
The front plays alone.</source>
        <translation>후방 영상을 임시 폴더에
복사할 수 없습니다.
전방 영상만 재생합니다.</translation>
    </message>
    <message>
        <source>Another user&apos;s program holds
port %1: the recording
cannot be played.</source>
        <translation>다른 사용자의 프로그램이
포트 %1을(를) 사용 중이어서
녹화 영상을 재생할 수 없습니다.</translation>
    </message>
    <message>
        <source>Recordings that cannot be opened: %1
Their file names are not valid text.</source>
        <translation>열 수 없는 녹화 영상: %1개
파일 이름이 올바른 문자가 아닙니다.</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 파일이 이미 있습니다.
바꾸시겠습니까?</translation>
    </message>
    <message>
        <source>%1 and %2 already exist.
Do you want to replace them?</source>
        <translation>%1, %2 파일이 이미 있습니다.
바꾸시겠습니까?</translation>
    </message>
    <message>
        <source>Open a recording folder to play its videos</source>
        <translation>녹화 폴더를 열면 영상이 재생됩니다</translation>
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
    <name>helpDialog</name>
    <message>
        <source>About</source>
        <translation>제품 정보</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Velmor Player Ver. 1.3.7</source>
        <translation>Velmor Player 버전 1.3.7</translation>
    </message>
    <message>
        <source>Firmware Ver. </source>
        <translation>펌웨어 버전 </translation>
    </message>
    <message>
        <source>Velmor Player Guide</source>
        <translation>Velmor Player 사용 설명서</translation>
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
<context>
    <name>report_viewer</name>
    <message>
        <source>report_viewer</source>
        <translation>사고 보고서</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>새로 고침</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>인쇄</translation>
    </message>
    <message>
        <source>about:blank</source>
        <translation>about:blank</translation>
    </message>
</context>
<context>
    <name>setup_viewer_velmor2_dialog</name>
    <message>
        <source>Setup Viewer</source>
        <translation>카메라 설정</translation>
    </message>
    <message>
        <source>GPS</source>
        <translation>GPS</translation>
    </message>
    <message>
        <source>Set Time</source>
        <translation>시간 설정</translation>
    </message>
    <message>
        <source>On</source>
        <translation>켜짐</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>꺼짐</translation>
    </message>
    <message>
        <source>5 Min</source>
        <translation>5분</translation>
    </message>
    <message>
        <source>4 Min</source>
        <translation>4분</translation>
    </message>
    <message>
        <source>3 Min</source>
        <translation>3분</translation>
    </message>
    <message>
        <source>2 Min</source>
        <translation>2분</translation>
    </message>
    <message>
        <source>Record Time</source>
        <translation>녹화 시간</translation>
    </message>
    <message>
        <source>(-12:00)Midway</source>
        <translation>(-12:00)미드웨이</translation>
    </message>
    <message>
        <source>(-11:00)Samoa</source>
        <translation>(-11:00)사모아</translation>
    </message>
    <message>
        <source>(-10:00)Hawaii</source>
        <translation>(-10:00)하와이</translation>
    </message>
    <message>
        <source>(-09:00)Alaska</source>
        <translation>(-09:00)알래스카</translation>
    </message>
    <message>
        <source>(-08:00)Pacific Time Zone</source>
        <translation>(-08:00)태평양 표준시</translation>
    </message>
    <message>
        <source>(-07:00)Arizona</source>
        <translation>(-07:00)애리조나</translation>
    </message>
    <message>
        <source>(-07:00)Chihuahua</source>
        <translation>(-07:00)치와와</translation>
    </message>
    <message>
        <source>(-07:00)Mountain Time (Pacific Daylight Time)</source>
        <translation>(-07:00)산지 표준시(태평양 일광 절약 시간)</translation>
    </message>
    <message>
        <source>(-06:00)Central America</source>
        <translation>(-06:00)중앙아메리카</translation>
    </message>
    <message>
        <source>(-06:00)Central Standard Time</source>
        <translation>(-06:00)중부 표준시</translation>
    </message>
    <message>
        <source>(-06:00)Guadalajara</source>
        <translation>(-06:00)과달라하라</translation>
    </message>
    <message>
        <source>(-06:00)Mazatlan</source>
        <translation>(-06:00)마사틀란</translation>
    </message>
    <message>
        <source>(-06:00)Mexico City</source>
        <translation>(-06:00)멕시코시티</translation>
    </message>
    <message>
        <source>(-06:00)Monterey</source>
        <translation>(-06:00)몬테레이</translation>
    </message>
    <message>
        <source>(-06:00)Saskatchewan (Canada)</source>
        <translation>(-06:00)서스캐처원(캐나다)</translation>
    </message>
    <message>
        <source>(-05:00)Bogota</source>
        <translation>(-05:00)보고타</translation>
    </message>
    <message>
        <source>(-05:00)Eastern Standard Time</source>
        <translation>(-05:00)동부 표준시</translation>
    </message>
    <message>
        <source>(-05:00)Indiana</source>
        <translation>(-05:00)인디애나</translation>
    </message>
    <message>
        <source>(-05:00)Lima</source>
        <translation>(-05:00)리마</translation>
    </message>
    <message>
        <source>(-05:00)Quito</source>
        <translation>(-05:00)키토</translation>
    </message>
    <message>
        <source>(-04:30)Caracas</source>
        <translation>(-04:30)카라카스</translation>
    </message>
    <message>
        <source>(-04:00)Atlantic Standard Time</source>
        <translation>(-04:00)대서양 표준시</translation>
    </message>
    <message>
        <source>(-04:00)La Paz</source>
        <translation>(-04:00)라파스</translation>
    </message>
    <message>
        <source>(-04:00)Lapaz</source>
        <translation>(-04:00)라파스</translation>
    </message>
    <message>
        <source>(-04:00)Santiago</source>
        <translation>(-04:00)산티아고</translation>
    </message>
    <message>
        <source>(-03:00)Brasilia</source>
        <translation>(-03:00)브라질리아</translation>
    </message>
    <message>
        <source>(-03:00)Buenos Aires</source>
        <translation>(-03:00)부에노스아이레스</translation>
    </message>
    <message>
        <source>(-03:00)Georgetown</source>
        <translation>(-03:00)조지타운</translation>
    </message>
    <message>
        <source>(-03:00)Greenland</source>
        <translation>(-03:00)그린란드</translation>
    </message>
    <message>
        <source>(-02:00)Middle Atlantic States</source>
        <translation>(-02:00)중부 대서양</translation>
    </message>
    <message>
        <source>(-02:00)Newfoundland</source>
        <translation>(-02:00)뉴펀들랜드</translation>
    </message>
    <message>
        <source>(-01:00)Azores</source>
        <translation>(-01:00)아조레스 제도</translation>
    </message>
    <message>
        <source>(-01:00)Republic of Cape Verde</source>
        <translation>(-01:00)카보베르데 공화국</translation>
    </message>
    <message>
        <source>(+00:00)Casablanca</source>
        <translation>(+00:00)카사블랑카</translation>
    </message>
    <message>
        <source>(+00:00)Edinburgh</source>
        <translation>(+00:00)에든버러</translation>
    </message>
    <message>
        <source>(+00:00)Greenwich Mean Time</source>
        <translation>(+00:00)그리니치 표준시</translation>
    </message>
    <message>
        <source>(+00:00)Ireland</source>
        <translation>(+00:00)아일랜드</translation>
    </message>
    <message>
        <source>(+00:00)Lisbon</source>
        <translation>(+00:00)리스본</translation>
    </message>
    <message>
        <source>(+00:00)London</source>
        <translation>(+00:00)런던</translation>
    </message>
    <message>
        <source>(+00:00)Monrovia</source>
        <translation>(+00:00)몬로비아</translation>
    </message>
    <message>
        <source>(+01:00)Amsterdam</source>
        <translation>(+01:00)암스테르담</translation>
    </message>
    <message>
        <source>(+01:00)Belgrade</source>
        <translation>(+01:00)베오그라드</translation>
    </message>
    <message>
        <source>(+01:00)Beograd</source>
        <translation>(+01:00)베오그라드</translation>
    </message>
    <message>
        <source>(+01:00)Berlin</source>
        <translation>(+01:00)베를린</translation>
    </message>
    <message>
        <source>(+01:00)Bern</source>
        <translation>(+01:00)베른</translation>
    </message>
    <message>
        <source>(+01:00)Bratislava</source>
        <translation>(+01:00)브라티슬라바</translation>
    </message>
    <message>
        <source>(+01:00)Brussels</source>
        <translation>(+01:00)브뤼셀</translation>
    </message>
    <message>
        <source>(+01:00)Budapest</source>
        <translation>(+01:00)부다페스트</translation>
    </message>
    <message>
        <source>(+01:00)Copenhagen</source>
        <translation>(+01:00)코펜하겐</translation>
    </message>
    <message>
        <source>(+01:00)Ljubljana</source>
        <translation>(+01:00)류블랴나</translation>
    </message>
    <message>
        <source>(+01:00)Madrid</source>
        <translation>(+01:00)마드리드</translation>
    </message>
    <message>
        <source>(+01:00)Paris</source>
        <translation>(+01:00)파리</translation>
    </message>
    <message>
        <source>(+01:00)Prague</source>
        <translation>(+01:00)프라하</translation>
    </message>
    <message>
        <source>(+01:00)Rome</source>
        <translation>(+01:00)로마</translation>
    </message>
    <message>
        <source>(+01:00)Sarajevo</source>
        <translation>(+01:00)사라예보</translation>
    </message>
    <message>
        <source>(+01:00)Skopje</source>
        <translation>(+01:00)스코페</translation>
    </message>
    <message>
        <source>(+01:00)Stockholm</source>
        <translation>(+01:00)스톡홀름</translation>
    </message>
    <message>
        <source>(+01:00)Vienna (Wien)</source>
        <translation>(+01:00)빈(비엔나)</translation>
    </message>
    <message>
        <source>(+01:00)Warszawa</source>
        <translation>(+01:00)바르샤바</translation>
    </message>
    <message>
        <source>(+01:00)Zagreb</source>
        <translation>(+01:00)자그레브</translation>
    </message>
    <message>
        <source>(+02:00)Athens</source>
        <translation>(+02:00)아테네</translation>
    </message>
    <message>
        <source>(+02:00)Beirut</source>
        <translation>(+02:00)베이루트</translation>
    </message>
    <message>
        <source>(+02:00)Bucharest</source>
        <translation>(+02:00)부쿠레슈티</translation>
    </message>
    <message>
        <source>(+02:00)Cairo</source>
        <translation>(+02:00)카이로</translation>
    </message>
    <message>
        <source>(+02:00)Harare</source>
        <translation>(+02:00)하라레</translation>
    </message>
    <message>
        <source>(+02:00)Helsinki</source>
        <translation>(+02:00)헬싱키</translation>
    </message>
    <message>
        <source>(+02:00)Istanbul</source>
        <translation>(+02:00)이스탄불</translation>
    </message>
    <message>
        <source>(+02:00)Jerusalem</source>
        <translation>(+02:00)예루살렘</translation>
    </message>
    <message>
        <source>(+02:00)Kiev</source>
        <translation>(+02:00)키이우</translation>
    </message>
    <message>
        <source>(+02:00)Minsk</source>
        <translation>(+02:00)민스크</translation>
    </message>
    <message>
        <source>(+02:00)Pretoria</source>
        <translation>(+02:00)프리토리아</translation>
    </message>
    <message>
        <source>(+02:00)Riga</source>
        <translation>(+02:00)리가</translation>
    </message>
    <message>
        <source>(+02:00)Sofia</source>
        <translation>(+02:00)소피아</translation>
    </message>
    <message>
        <source>(+02:00)Tallinn</source>
        <translation>(+02:00)탈린</translation>
    </message>
    <message>
        <source>(+02:00)Vilnius</source>
        <translation>(+02:00)빌뉴스</translation>
    </message>
    <message>
        <source>(+03:00)Kuwait</source>
        <translation>(+03:00)쿠웨이트</translation>
    </message>
    <message>
        <source>(+03:00)Baghdad</source>
        <translation>(+03:00)바그다드</translation>
    </message>
    <message>
        <source>(+03:00)Moscow (Moskva)</source>
        <translation>(+03:00)모스크바</translation>
    </message>
    <message>
        <source>(+03:00)Nairobi</source>
        <translation>(+03:00)나이로비</translation>
    </message>
    <message>
        <source>(+03:00)Riyadh</source>
        <translation>(+03:00)리야드</translation>
    </message>
    <message>
        <source>(+03:00)Saint Petersburg</source>
        <translation>(+03:00)상트페테르부르크</translation>
    </message>
    <message>
        <source>(+03:00)Volgograd</source>
        <translation>(+03:00)볼고그라드</translation>
    </message>
    <message>
        <source>(+03:30)Tehran</source>
        <translation>(+03:30)테헤란</translation>
    </message>
    <message>
        <source>(+04:00)Abu Dhabi</source>
        <translation>(+04:00)아부다비</translation>
    </message>
    <message>
        <source>(+04:00)Baku</source>
        <translation>(+04:00)바쿠</translation>
    </message>
    <message>
        <source>(+04:00)Muscat</source>
        <translation>(+04:00)무스카트</translation>
    </message>
    <message>
        <source>(+04:00)Tbilisi</source>
        <translation>(+04:00)트빌리시</translation>
    </message>
    <message>
        <source>(+04:00)Yerevan</source>
        <translation>(+04:00)예레반</translation>
    </message>
    <message>
        <source>(+04:30)Kabul</source>
        <translation>(+04:30)카불</translation>
    </message>
    <message>
        <source>(+05:00)Islamabad</source>
        <translation>(+05:00)이슬라마바드</translation>
    </message>
    <message>
        <source>(+05:00)Karachi</source>
        <translation>(+05:00)카라치</translation>
    </message>
    <message>
        <source>(+05:00)Tashkent</source>
        <translation>(+05:00)타슈켄트</translation>
    </message>
    <message>
        <source>(+05:00)Yekaterinburg</source>
        <translation>(+05:00)예카테린부르크</translation>
    </message>
    <message>
        <source>(+05:30)Kolkata</source>
        <translation>(+05:30)콜카타</translation>
    </message>
    <message>
        <source>(+05:30)Mumbai</source>
        <translation>(+05:30)뭄바이</translation>
    </message>
    <message>
        <source>(+05:30)New Delhi</source>
        <translation>(+05:30)뉴델리</translation>
    </message>
    <message>
        <source>(+05:45)Kathmandu</source>
        <translation>(+05:45)카트만두</translation>
    </message>
    <message>
        <source>(+06:00)Almaty</source>
        <translation>(+06:00)알마티</translation>
    </message>
    <message>
        <source>(+06:00)Astana</source>
        <translation>(+06:00)아스타나</translation>
    </message>
    <message>
        <source>(+06:00)Dhaka (Dacca)</source>
        <translation>(+06:00)다카</translation>
    </message>
    <message>
        <source>(+06:00)Novosibirsk</source>
        <translation>(+06:00)노보시비르스크</translation>
    </message>
    <message>
        <source>(+06:00)Sri Hayewardenepura, Kotte</source>
        <translation>(+06:00)스리자야와르데네푸라코테</translation>
    </message>
    <message>
        <source>(+06:30)Yangon</source>
        <translation>(+06:30)양곤</translation>
    </message>
    <message>
        <source>(+07:00)Bangkok</source>
        <translation>(+07:00)방콕</translation>
    </message>
    <message>
        <source>(+07:00)Jakarta</source>
        <translation>(+07:00)자카르타</translation>
    </message>
    <message>
        <source>(+07:00)Hanoi</source>
        <translation>(+07:00)하노이</translation>
    </message>
    <message>
        <source>(+07:00)Krasnoyarsk</source>
        <translation>(+07:00)크라스노야르스크</translation>
    </message>
    <message>
        <source>(+08:00)Beijing</source>
        <translation>(+08:00)베이징</translation>
    </message>
    <message>
        <source>(+08:00)Chongqing</source>
        <translation>(+08:00)충칭</translation>
    </message>
    <message>
        <source>(+08:00)Hong Kong</source>
        <translation>(+08:00)홍콩</translation>
    </message>
    <message>
        <source>(+08:00)Irkutsk</source>
        <translation>(+08:00)이르쿠츠크</translation>
    </message>
    <message>
        <source>(+08:00)Kuala Lumpur</source>
        <translation>(+08:00)쿠알라룸푸르</translation>
    </message>
    <message>
        <source>(+08:00)Perth (Australia)</source>
        <translation>(+08:00)퍼스(호주)</translation>
    </message>
    <message>
        <source>(+08:00)Singapore</source>
        <translation>(+08:00)싱가포르</translation>
    </message>
    <message>
        <source>(+08:00)Taipei</source>
        <translation>(+08:00)타이베이</translation>
    </message>
    <message>
        <source>(+08:00)Ulaanbaatar</source>
        <translation>(+08:00)울란바토르</translation>
    </message>
    <message>
        <source>(+08:00)Urumqi</source>
        <translation>(+08:00)우루무치</translation>
    </message>
    <message>
        <source>(+09:00)Osaka</source>
        <translation>(+09:00)오사카</translation>
    </message>
    <message>
        <source>(+09:00)Sapporo</source>
        <translation>(+09:00)삿포로</translation>
    </message>
    <message>
        <source>(+09:00)Seoul</source>
        <translation>(+09:00)서울</translation>
    </message>
    <message>
        <source>(+09:00)Tokyo</source>
        <translation>(+09:00)도쿄</translation>
    </message>
    <message>
        <source>(+09:00)Yakutsk</source>
        <translation>(+09:00)야쿠츠크</translation>
    </message>
    <message>
        <source>(+09:30)Adelaide</source>
        <translation>(+09:30)애들레이드</translation>
    </message>
    <message>
        <source>(+09:30)Darwin</source>
        <translation>(+09:30)다윈</translation>
    </message>
    <message>
        <source>(+10:00)Brisbane</source>
        <translation>(+10:00)브리즈번</translation>
    </message>
    <message>
        <source>(+10:00)Canberra</source>
        <translation>(+10:00)캔버라</translation>
    </message>
    <message>
        <source>(+10:00)Guam</source>
        <translation>(+10:00)괌</translation>
    </message>
    <message>
        <source>(+10:00)Hobart</source>
        <translation>(+10:00)호바트</translation>
    </message>
    <message>
        <source>(+10:00)Melbourne</source>
        <translation>(+10:00)멜버른</translation>
    </message>
    <message>
        <source>(+10:00)Port Moresby</source>
        <translation>(+10:00)포트모르즈비</translation>
    </message>
    <message>
        <source>(+10:00)Sydney</source>
        <translation>(+10:00)시드니</translation>
    </message>
    <message>
        <source>(+10:00)Vladivostok</source>
        <translation>(+10:00)블라디보스토크</translation>
    </message>
    <message>
        <source>(+11:00)Magadan</source>
        <translation>(+11:00)마가단</translation>
    </message>
    <message>
        <source>(+11:00)New Caledonia</source>
        <translation>(+11:00)뉴칼레도니아</translation>
    </message>
    <message>
        <source>(+11:00)Solomon Islands</source>
        <translation>(+11:00)솔로몬 제도</translation>
    </message>
    <message>
        <source>(+12:00)Auckland</source>
        <translation>(+12:00)오클랜드</translation>
    </message>
    <message>
        <source>(+12:00)Fiji</source>
        <translation>(+12:00)피지</translation>
    </message>
    <message>
        <source>(+12:00)Kamchatka Peninsula</source>
        <translation>(+12:00)캄차카반도</translation>
    </message>
    <message>
        <source>(+12:00)Marshall Islands</source>
        <translation>(+12:00)마셜 제도</translation>
    </message>
    <message>
        <source>(+12:00)Wellington</source>
        <translation>(+12:00)웰링턴</translation>
    </message>
    <message>
        <source>(+13:00)Nukualofa</source>
        <translation>(+13:00)누쿠알로파</translation>
    </message>
    <message>
        <source>High</source>
        <translation>높음</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>보통</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>낮음</translation>
    </message>
    <message>
        <source>Mirror mode</source>
        <translation>미러 모드</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>화질</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>음성 녹음</translation>
    </message>
    <message>
        <source>yyyy-MM-dd  hh:mm:ss</source>
        <translation>yyyy-MM-dd  hh:mm:ss</translation>
    </message>
    <message>
        <source>OSD Time</source>
        <translation>OSD 시간 표시</translation>
    </message>
    <message>
        <source>City</source>
        <translation>도시</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>Very Low</source>
        <translation>매우 낮음</translation>
    </message>
    <message>
        <source>Very High</source>
        <translation>매우 높음</translation>
    </message>
    <message>
        <source>Sensitivity</source>
        <translation>충격 감도</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>버전</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>노란색</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>주황색</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>분홍색</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>빨간색</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>초록색</translation>
    </message>
    <message>
        <source>Sky Blue</source>
        <translation>하늘색</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>파란색</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>보라색</translation>
    </message>
    <message>
        <source>OSD Color</source>
        <translation>OSD 색상</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>동작 감지</translation>
    </message>
    <message>
        <source>Speaker Setting</source>
        <translation>스피커 설정</translation>
    </message>
    <message>
        <source>All Alarm Outputs</source>
        <translation>모든 알림음</translation>
    </message>
    <message>
        <source>Event Only</source>
        <translation>이벤트만</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>포맷</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>자동</translation>
    </message>
    <message>
        <source>Fix 1(1, 15 day)</source>
        <translation>고정 1(1일, 15일)</translation>
    </message>
    <message>
        <source>Fix 2(15 day)</source>
        <translation>고정 2(15일)</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>음량</translation>
    </message>
    <message>
        <source>MM-dd hh:mm</source>
        <translation>MM-dd hh:mm</translation>
    </message>
    <message>
        <source>DST</source>
        <translation>서머타임</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>시작</translation>
    </message>
    <message>
        <source>End</source>
        <translation>종료</translation>
    </message>
</context>
</TS>
