<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Copy_Setup_dialog</name>
    <message>
        <source>Copy Setup</source>
        <translation>Copy Setup</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Rear</source>
        <translation>Rear</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>Front</translation>
    </message>
    <message>
        <source>GPS Data</source>
        <translation>GPS Data</translation>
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
        <translation>tool test</translation>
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
        <translation>Open</translation>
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
        <translation>please check
if Velmor Player is already launched.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>file not exist!!!</source>
        <translation>file not exist!!!</translation>
    </message>
    <message>
        <source>Save Complete!!!</source>
        <translation>Save Complete!!!</translation>
    </message>
    <message>
        <source>Select recording directory of SD Memory</source>
        <translation>Select recording directory of SD Memory</translation>
    </message>
    <message>
        <source>Only recording directory is available!!</source>
        <translation>Only recording directory is available!!</translation>
    </message>
    <message>
        <source>please check Directory</source>
        <translation>please check Directory</translation>
    </message>
    <message>
        <source>Check your SD card,please. 
 &apos;bbox.cfg&apos; file must be 
 in SD-Card&apos;s &apos;conf&apos; folder. 
 Reference the manual, please</source>
        <translation>Check your SD card,please. 
 &apos;bbox.cfg&apos; file must be 
 in SD-Card&apos;s &apos;conf&apos; folder. 
 Reference the manual, please</translation>
    </message>
    <message>
        <source>This Setting Value cannot be written 
 Check your SD Card, please</source>
        <translation>This Setting Value cannot be written 
 Check your SD Card, please</translation>
    </message>
    <message>
        <source>This File cannot be written. 
 check your SD Card, please</source>
        <translation>This File cannot be written. 
 check your SD Card, please</translation>
    </message>
    <message>
        <source>Please select the backup directory</source>
        <translation>Please select the backup directory</translation>
    </message>
    <message>
        <source>This recording cannot be played:
%1</source>
        <translation>This recording cannot be played:
%1</translation>
    </message>
    <message>
        <source>The file name is too long.</source>
        <translation>The file name is too long.</translation>
    </message>
    <message>
        <source>This File cannot be written.</source>
        <translation>This File cannot be written.</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Save File</translation>
    </message>
    <message>
        <source>Images (*.jpg)</source>
        <translation>Images (*.jpg)</translation>
    </message>
    <message>
        <source>X axis</source>
        <translation>X axis</translation>
    </message>
    <message>
        <source>Y axis</source>
        <translation>Y axis</translation>
    </message>
    <message>
        <source>Z axis</source>
        <translation>Z axis</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Latitude</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Accident Report</source>
        <translation>Accident Report</translation>
    </message>
    <message>
        <source>Car No.</source>
        <translation>Car No.</translation>
    </message>
    <message>
        <source>Driver</source>
        <translation>Driver</translation>
    </message>
    <message>
        <source>Accident Date</source>
        <translation>Accident Date</translation>
    </message>
    <message>
        <source>Report Date</source>
        <translation>Report Date</translation>
    </message>
    <message>
        <source>File Copy Failed - Source File does not exists.</source>
        <translation>File Copy Failed - Source File does not exists.</translation>
    </message>
    <message>
        <source>File Copy Failed - Source is not a file.</source>
        <translation>File Copy Failed - Source is not a file.</translation>
    </message>
    <message>
        <source>File Copy Failed - Destination cannot be found.</source>
        <translation>File Copy Failed - Destination cannot be found.</translation>
    </message>
    <message>
        <source>File Copy failed - Destination is neither a file or directory.</source>
        <translation>File Copy failed - Destination is neither a file or directory.</translation>
    </message>
    <message>
        <source>File Copy failed - Source or destination file could not be opened.</source>
        <translation>File Copy failed - Source or destination file could not be opened.</translation>
    </message>
    <message>
        <source>File Copy</source>
        <translation>File Copy</translation>
    </message>
    <message>
        <source>Abort Copy</source>
        <translation>Abort Copy</translation>
    </message>
    <message>
        <source>Velmor Player cannot start:
another program uses
its report ports (%1).</source>
        <translation>Velmor Player cannot start:
another program uses
its report ports (%1).</translation>
    </message>
    <message>
        <source>The recording cannot be copied:
the disk of the temporary folder
is full.</source>
        <translation>The recording cannot be copied:
the disk of the temporary folder
is full.</translation>
    </message>
    <message>
        <source>The recording cannot be copied
to the temporary folder.</source>
        <translation>The recording cannot be copied
to the temporary folder.</translation>
    </message>
    <message>
        <source>The rear recording cannot be copied:
the disk of the temporary folder
is full. The front plays alone.</source>
        <translation>The rear recording cannot be copied:
the disk of the temporary folder
is full. The front plays alone.</translation>
    </message>
    <message>
        <source>The rear recording cannot be copied
to the temporary folder.
The front plays alone.</source>
        <translation>The rear recording cannot be copied
to the temporary folder.
The front plays alone.</translation>
    </message>
    <message>
        <source>Another user&apos;s program holds
port %1: the recording
cannot be played.</source>
        <translation>Another user&apos;s program holds
port %1: the recording
cannot be played.</translation>
    </message>
    <message>
        <source>Recordings that cannot be opened: %1
Their file names are not valid text.</source>
        <translation>Recordings that cannot be opened: %1
Their file names are not valid text.</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 already exists.
Do you want to replace it?</translation>
    </message>
    <message>
        <source>%1 and %2 already exist.
Do you want to replace them?</source>
        <translation>%1 and %2 already exist.
Do you want to replace them?</translation>
    </message>
    <message>
        <source>Open a recording folder to play its videos</source>
        <translation>Open a recording folder to play its videos</translation>
    </message>
</context>
<context>
    <name>adjustVideo_dialog</name>
    <message>
        <source>Adjust Video Quality</source>
        <translation>Adjust Video Quality</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Default</translation>
    </message>
</context>
<context>
    <name>gps_view</name>
    <message>
        <source>gps_view</source>
        <translation>gps_view</translation>
    </message>
</context>
<context>
    <name>gsensor_view</name>
    <message>
        <source>gsensor_view</source>
        <translation>gsensor_view</translation>
    </message>
</context>
<context>
    <name>helpDialog</name>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Velmor Player Ver. 1.3.7</source>
        <translation>Velmor Player Ver. 1.3.7</translation>
    </message>
    <message>
        <source>Firmware Ver. </source>
        <translation>Firmware Ver. </translation>
    </message>
    <message>
        <source>Velmor Player Guide</source>
        <translation>Velmor Player Guide</translation>
    </message>
</context>
<context>
    <name>loading_popup</name>
    <message>
        <source>Information</source>
        <translation>Information</translation>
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
&lt;p align=&quot;center&quot; style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:11pt; font-weight:600;&quot;&gt;Video File is being loaded from SD Memory.&lt;/span&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:11pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:18pt; font-weight:600;&quot;&gt;Waiting!!&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>map_viewer</name>
    <message>
        <source>map_viewer</source>
        <translation>map_viewer</translation>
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
        <translation>msg_popup</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Critical Error</source>
        <translation>Critical Error</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
</context>
<context>
    <name>report_viewer</name>
    <message>
        <source>report_viewer</source>
        <translation>report_viewer</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Print</translation>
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
        <translation>Setup Viewer</translation>
    </message>
    <message>
        <source>GPS</source>
        <translation>GPS</translation>
    </message>
    <message>
        <source>Set Time</source>
        <translation>Set Time</translation>
    </message>
    <message>
        <source>On</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>5 Min</source>
        <translation>5 Min</translation>
    </message>
    <message>
        <source>4 Min</source>
        <translation>4 Min</translation>
    </message>
    <message>
        <source>3 Min</source>
        <translation>3 Min</translation>
    </message>
    <message>
        <source>2 Min</source>
        <translation>2 Min</translation>
    </message>
    <message>
        <source>Record Time</source>
        <translation>Record Time</translation>
    </message>
    <message>
        <source>(-12:00)Midway</source>
        <translation>(-12:00)Midway</translation>
    </message>
    <message>
        <source>(-11:00)Samoa</source>
        <translation>(-11:00)Samoa</translation>
    </message>
    <message>
        <source>(-10:00)Hawaii</source>
        <translation>(-10:00)Hawaii</translation>
    </message>
    <message>
        <source>(-09:00)Alaska</source>
        <translation>(-09:00)Alaska</translation>
    </message>
    <message>
        <source>(-08:00)Pacific Time Zone</source>
        <translation>(-08:00)Pacific Time Zone</translation>
    </message>
    <message>
        <source>(-07:00)Arizona</source>
        <translation>(-07:00)Arizona</translation>
    </message>
    <message>
        <source>(-07:00)Chihuahua</source>
        <translation>(-07:00)Chihuahua</translation>
    </message>
    <message>
        <source>(-07:00)Mountain Time (Pacific Daylight Time)</source>
        <translation>(-07:00)Mountain Time (Pacific Daylight Time)</translation>
    </message>
    <message>
        <source>(-06:00)Central America</source>
        <translation>(-06:00)Central America</translation>
    </message>
    <message>
        <source>(-06:00)Central Standard Time</source>
        <translation>(-06:00)Central Standard Time</translation>
    </message>
    <message>
        <source>(-06:00)Guadalajara</source>
        <translation>(-06:00)Guadalajara</translation>
    </message>
    <message>
        <source>(-06:00)Mazatlan</source>
        <translation>(-06:00)Mazatlan</translation>
    </message>
    <message>
        <source>(-06:00)Mexico City</source>
        <translation>(-06:00)Mexico City</translation>
    </message>
    <message>
        <source>(-06:00)Monterey</source>
        <translation>(-06:00)Monterey</translation>
    </message>
    <message>
        <source>(-06:00)Saskatchewan (Canada)</source>
        <translation>(-06:00)Saskatchewan (Canada)</translation>
    </message>
    <message>
        <source>(-05:00)Bogota</source>
        <translation>(-05:00)Bogota</translation>
    </message>
    <message>
        <source>(-05:00)Eastern Standard Time</source>
        <translation>(-05:00)Eastern Standard Time</translation>
    </message>
    <message>
        <source>(-05:00)Indiana</source>
        <translation>(-05:00)Indiana</translation>
    </message>
    <message>
        <source>(-05:00)Lima</source>
        <translation>(-05:00)Lima</translation>
    </message>
    <message>
        <source>(-05:00)Quito</source>
        <translation>(-05:00)Quito</translation>
    </message>
    <message>
        <source>(-04:30)Caracas</source>
        <translation>(-04:30)Caracas</translation>
    </message>
    <message>
        <source>(-04:00)Atlantic Standard Time</source>
        <translation>(-04:00)Atlantic Standard Time</translation>
    </message>
    <message>
        <source>(-04:00)La Paz</source>
        <translation>(-04:00)La Paz</translation>
    </message>
    <message>
        <source>(-04:00)Lapaz</source>
        <translation>(-04:00)Lapaz</translation>
    </message>
    <message>
        <source>(-04:00)Santiago</source>
        <translation>(-04:00)Santiago</translation>
    </message>
    <message>
        <source>(-03:00)Brasilia</source>
        <translation>(-03:00)Brasilia</translation>
    </message>
    <message>
        <source>(-03:00)Buenos Aires</source>
        <translation>(-03:00)Buenos Aires</translation>
    </message>
    <message>
        <source>(-03:00)Georgetown</source>
        <translation>(-03:00)Georgetown</translation>
    </message>
    <message>
        <source>(-03:00)Greenland</source>
        <translation>(-03:00)Greenland</translation>
    </message>
    <message>
        <source>(-02:00)Middle Atlantic States</source>
        <translation>(-02:00)Middle Atlantic States</translation>
    </message>
    <message>
        <source>(-02:00)Newfoundland</source>
        <translation>(-02:00)Newfoundland</translation>
    </message>
    <message>
        <source>(-01:00)Azores</source>
        <translation>(-01:00)Azores</translation>
    </message>
    <message>
        <source>(-01:00)Republic of Cape Verde</source>
        <translation>(-01:00)Republic of Cape Verde</translation>
    </message>
    <message>
        <source>(+00:00)Casablanca</source>
        <translation>(+00:00)Casablanca</translation>
    </message>
    <message>
        <source>(+00:00)Edinburgh</source>
        <translation>(+00:00)Edinburgh</translation>
    </message>
    <message>
        <source>(+00:00)Greenwich Mean Time</source>
        <translation>(+00:00)Greenwich Mean Time</translation>
    </message>
    <message>
        <source>(+00:00)Ireland</source>
        <translation>(+00:00)Ireland</translation>
    </message>
    <message>
        <source>(+00:00)Lisbon</source>
        <translation>(+00:00)Lisbon</translation>
    </message>
    <message>
        <source>(+00:00)London</source>
        <translation>(+00:00)London</translation>
    </message>
    <message>
        <source>(+00:00)Monrovia</source>
        <translation>(+00:00)Monrovia</translation>
    </message>
    <message>
        <source>(+01:00)Amsterdam</source>
        <translation>(+01:00)Amsterdam</translation>
    </message>
    <message>
        <source>(+01:00)Belgrade</source>
        <translation>(+01:00)Belgrade</translation>
    </message>
    <message>
        <source>(+01:00)Beograd</source>
        <translation>(+01:00)Beograd</translation>
    </message>
    <message>
        <source>(+01:00)Berlin</source>
        <translation>(+01:00)Berlin</translation>
    </message>
    <message>
        <source>(+01:00)Bern</source>
        <translation>(+01:00)Bern</translation>
    </message>
    <message>
        <source>(+01:00)Bratislava</source>
        <translation>(+01:00)Bratislava</translation>
    </message>
    <message>
        <source>(+01:00)Brussels</source>
        <translation>(+01:00)Brussels</translation>
    </message>
    <message>
        <source>(+01:00)Budapest</source>
        <translation>(+01:00)Budapest</translation>
    </message>
    <message>
        <source>(+01:00)Copenhagen</source>
        <translation>(+01:00)Copenhagen</translation>
    </message>
    <message>
        <source>(+01:00)Ljubljana</source>
        <translation>(+01:00)Ljubljana</translation>
    </message>
    <message>
        <source>(+01:00)Madrid</source>
        <translation>(+01:00)Madrid</translation>
    </message>
    <message>
        <source>(+01:00)Paris</source>
        <translation>(+01:00)Paris</translation>
    </message>
    <message>
        <source>(+01:00)Prague</source>
        <translation>(+01:00)Prague</translation>
    </message>
    <message>
        <source>(+01:00)Rome</source>
        <translation>(+01:00)Rome</translation>
    </message>
    <message>
        <source>(+01:00)Sarajevo</source>
        <translation>(+01:00)Sarajevo</translation>
    </message>
    <message>
        <source>(+01:00)Skopje</source>
        <translation>(+01:00)Skopje</translation>
    </message>
    <message>
        <source>(+01:00)Stockholm</source>
        <translation>(+01:00)Stockholm</translation>
    </message>
    <message>
        <source>(+01:00)Vienna (Wien)</source>
        <translation>(+01:00)Vienna (Wien)</translation>
    </message>
    <message>
        <source>(+01:00)Warszawa</source>
        <translation>(+01:00)Warszawa</translation>
    </message>
    <message>
        <source>(+01:00)Zagreb</source>
        <translation>(+01:00)Zagreb</translation>
    </message>
    <message>
        <source>(+02:00)Athens</source>
        <translation>(+02:00)Athens</translation>
    </message>
    <message>
        <source>(+02:00)Beirut</source>
        <translation>(+02:00)Beirut</translation>
    </message>
    <message>
        <source>(+02:00)Bucharest</source>
        <translation>(+02:00)Bucharest</translation>
    </message>
    <message>
        <source>(+02:00)Cairo</source>
        <translation>(+02:00)Cairo</translation>
    </message>
    <message>
        <source>(+02:00)Harare</source>
        <translation>(+02:00)Harare</translation>
    </message>
    <message>
        <source>(+02:00)Helsinki</source>
        <translation>(+02:00)Helsinki</translation>
    </message>
    <message>
        <source>(+02:00)Istanbul</source>
        <translation>(+02:00)Istanbul</translation>
    </message>
    <message>
        <source>(+02:00)Jerusalem</source>
        <translation>(+02:00)Jerusalem</translation>
    </message>
    <message>
        <source>(+02:00)Kiev</source>
        <translation>(+02:00)Kiev</translation>
    </message>
    <message>
        <source>(+02:00)Minsk</source>
        <translation>(+02:00)Minsk</translation>
    </message>
    <message>
        <source>(+02:00)Pretoria</source>
        <translation>(+02:00)Pretoria</translation>
    </message>
    <message>
        <source>(+02:00)Riga</source>
        <translation>(+02:00)Riga</translation>
    </message>
    <message>
        <source>(+02:00)Sofia</source>
        <translation>(+02:00)Sofia</translation>
    </message>
    <message>
        <source>(+02:00)Tallinn</source>
        <translation>(+02:00)Tallinn</translation>
    </message>
    <message>
        <source>(+02:00)Vilnius</source>
        <translation>(+02:00)Vilnius</translation>
    </message>
    <message>
        <source>(+03:00)Kuwait</source>
        <translation>(+03:00)Kuwait</translation>
    </message>
    <message>
        <source>(+03:00)Baghdad</source>
        <translation>(+03:00)Baghdad</translation>
    </message>
    <message>
        <source>(+03:00)Moscow (Moskva)</source>
        <translation>(+03:00)Moscow (Moskva)</translation>
    </message>
    <message>
        <source>(+03:00)Nairobi</source>
        <translation>(+03:00)Nairobi</translation>
    </message>
    <message>
        <source>(+03:00)Riyadh</source>
        <translation>(+03:00)Riyadh</translation>
    </message>
    <message>
        <source>(+03:00)Saint Petersburg</source>
        <translation>(+03:00)Saint Petersburg</translation>
    </message>
    <message>
        <source>(+03:00)Volgograd</source>
        <translation>(+03:00)Volgograd</translation>
    </message>
    <message>
        <source>(+03:30)Tehran</source>
        <translation>(+03:30)Tehran</translation>
    </message>
    <message>
        <source>(+04:00)Abu Dhabi</source>
        <translation>(+04:00)Abu Dhabi</translation>
    </message>
    <message>
        <source>(+04:00)Baku</source>
        <translation>(+04:00)Baku</translation>
    </message>
    <message>
        <source>(+04:00)Muscat</source>
        <translation>(+04:00)Muscat</translation>
    </message>
    <message>
        <source>(+04:00)Tbilisi</source>
        <translation>(+04:00)Tbilisi</translation>
    </message>
    <message>
        <source>(+04:00)Yerevan</source>
        <translation>(+04:00)Yerevan</translation>
    </message>
    <message>
        <source>(+04:30)Kabul</source>
        <translation>(+04:30)Kabul</translation>
    </message>
    <message>
        <source>(+05:00)Islamabad</source>
        <translation>(+05:00)Islamabad</translation>
    </message>
    <message>
        <source>(+05:00)Karachi</source>
        <translation>(+05:00)Karachi</translation>
    </message>
    <message>
        <source>(+05:00)Tashkent</source>
        <translation>(+05:00)Tashkent</translation>
    </message>
    <message>
        <source>(+05:00)Yekaterinburg</source>
        <translation>(+05:00)Yekaterinburg</translation>
    </message>
    <message>
        <source>(+05:30)Kolkata</source>
        <translation>(+05:30)Kolkata</translation>
    </message>
    <message>
        <source>(+05:30)Mumbai</source>
        <translation>(+05:30)Mumbai</translation>
    </message>
    <message>
        <source>(+05:30)New Delhi</source>
        <translation>(+05:30)New Delhi</translation>
    </message>
    <message>
        <source>(+05:45)Kathmandu</source>
        <translation>(+05:45)Kathmandu</translation>
    </message>
    <message>
        <source>(+06:00)Almaty</source>
        <translation>(+06:00)Almaty</translation>
    </message>
    <message>
        <source>(+06:00)Astana</source>
        <translation>(+06:00)Astana</translation>
    </message>
    <message>
        <source>(+06:00)Dhaka (Dacca)</source>
        <translation>(+06:00)Dhaka (Dacca)</translation>
    </message>
    <message>
        <source>(+06:00)Novosibirsk</source>
        <translation>(+06:00)Novosibirsk</translation>
    </message>
    <message>
        <source>(+06:00)Sri Hayewardenepura, Kotte</source>
        <translation>(+06:00)Sri Hayewardenepura, Kotte</translation>
    </message>
    <message>
        <source>(+06:30)Yangon</source>
        <translation>(+06:30)Yangon</translation>
    </message>
    <message>
        <source>(+07:00)Bangkok</source>
        <translation>(+07:00)Bangkok</translation>
    </message>
    <message>
        <source>(+07:00)Jakarta</source>
        <translation>(+07:00)Jakarta</translation>
    </message>
    <message>
        <source>(+07:00)Hanoi</source>
        <translation>(+07:00)Hanoi</translation>
    </message>
    <message>
        <source>(+07:00)Krasnoyarsk</source>
        <translation>(+07:00)Krasnoyarsk</translation>
    </message>
    <message>
        <source>(+08:00)Beijing</source>
        <translation>(+08:00)Beijing</translation>
    </message>
    <message>
        <source>(+08:00)Chongqing</source>
        <translation>(+08:00)Chongqing</translation>
    </message>
    <message>
        <source>(+08:00)Hong Kong</source>
        <translation>(+08:00)Hong Kong</translation>
    </message>
    <message>
        <source>(+08:00)Irkutsk</source>
        <translation>(+08:00)Irkutsk</translation>
    </message>
    <message>
        <source>(+08:00)Kuala Lumpur</source>
        <translation>(+08:00)Kuala Lumpur</translation>
    </message>
    <message>
        <source>(+08:00)Perth (Australia)</source>
        <translation>(+08:00)Perth (Australia)</translation>
    </message>
    <message>
        <source>(+08:00)Singapore</source>
        <translation>(+08:00)Singapore</translation>
    </message>
    <message>
        <source>(+08:00)Taipei</source>
        <translation>(+08:00)Taipei</translation>
    </message>
    <message>
        <source>(+08:00)Ulaanbaatar</source>
        <translation>(+08:00)Ulaanbaatar</translation>
    </message>
    <message>
        <source>(+08:00)Urumqi</source>
        <translation>(+08:00)Urumqi</translation>
    </message>
    <message>
        <source>(+09:00)Osaka</source>
        <translation>(+09:00)Osaka</translation>
    </message>
    <message>
        <source>(+09:00)Sapporo</source>
        <translation>(+09:00)Sapporo</translation>
    </message>
    <message>
        <source>(+09:00)Seoul</source>
        <translation>(+09:00)Seoul</translation>
    </message>
    <message>
        <source>(+09:00)Tokyo</source>
        <translation>(+09:00)Tokyo</translation>
    </message>
    <message>
        <source>(+09:00)Yakutsk</source>
        <translation>(+09:00)Yakutsk</translation>
    </message>
    <message>
        <source>(+09:30)Adelaide</source>
        <translation>(+09:30)Adelaide</translation>
    </message>
    <message>
        <source>(+09:30)Darwin</source>
        <translation>(+09:30)Darwin</translation>
    </message>
    <message>
        <source>(+10:00)Brisbane</source>
        <translation>(+10:00)Brisbane</translation>
    </message>
    <message>
        <source>(+10:00)Canberra</source>
        <translation>(+10:00)Canberra</translation>
    </message>
    <message>
        <source>(+10:00)Guam</source>
        <translation>(+10:00)Guam</translation>
    </message>
    <message>
        <source>(+10:00)Hobart</source>
        <translation>(+10:00)Hobart</translation>
    </message>
    <message>
        <source>(+10:00)Melbourne</source>
        <translation>(+10:00)Melbourne</translation>
    </message>
    <message>
        <source>(+10:00)Port Moresby</source>
        <translation>(+10:00)Port Moresby</translation>
    </message>
    <message>
        <source>(+10:00)Sydney</source>
        <translation>(+10:00)Sydney</translation>
    </message>
    <message>
        <source>(+10:00)Vladivostok</source>
        <translation>(+10:00)Vladivostok</translation>
    </message>
    <message>
        <source>(+11:00)Magadan</source>
        <translation>(+11:00)Magadan</translation>
    </message>
    <message>
        <source>(+11:00)New Caledonia</source>
        <translation>(+11:00)New Caledonia</translation>
    </message>
    <message>
        <source>(+11:00)Solomon Islands</source>
        <translation>(+11:00)Solomon Islands</translation>
    </message>
    <message>
        <source>(+12:00)Auckland</source>
        <translation>(+12:00)Auckland</translation>
    </message>
    <message>
        <source>(+12:00)Fiji</source>
        <translation>(+12:00)Fiji</translation>
    </message>
    <message>
        <source>(+12:00)Kamchatka Peninsula</source>
        <translation>(+12:00)Kamchatka Peninsula</translation>
    </message>
    <message>
        <source>(+12:00)Marshall Islands</source>
        <translation>(+12:00)Marshall Islands</translation>
    </message>
    <message>
        <source>(+12:00)Wellington</source>
        <translation>(+12:00)Wellington</translation>
    </message>
    <message>
        <source>(+13:00)Nukualofa</source>
        <translation>(+13:00)Nukualofa</translation>
    </message>
    <message>
        <source>High</source>
        <translation>High</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>Mirror mode</source>
        <translation>Mirror mode</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>yyyy-MM-dd  hh:mm:ss</source>
        <translation>yyyy-MM-dd  hh:mm:ss</translation>
    </message>
    <message>
        <source>OSD Time</source>
        <translation>OSD Time</translation>
    </message>
    <message>
        <source>City</source>
        <translation>City</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Very Low</source>
        <translation>Very Low</translation>
    </message>
    <message>
        <source>Very High</source>
        <translation>Very High</translation>
    </message>
    <message>
        <source>Sensitivity</source>
        <translation>Sensitivity</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>Pink</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Sky Blue</source>
        <translation>Sky Blue</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>OSD Color</source>
        <translation>OSD Color</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>Motion</translation>
    </message>
    <message>
        <source>Speaker Setting</source>
        <translation>Speaker Setting</translation>
    </message>
    <message>
        <source>All Alarm Outputs</source>
        <translation>All Alarm Outputs</translation>
    </message>
    <message>
        <source>Event Only</source>
        <translation>Event Only</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Fix 1(1, 15 day)</source>
        <translation>Fix 1(1, 15 day)</translation>
    </message>
    <message>
        <source>Fix 2(15 day)</source>
        <translation>Fix 2(15 day)</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>MM-dd hh:mm</source>
        <translation>MM-dd hh:mm</translation>
    </message>
    <message>
        <source>DST</source>
        <translation>DST</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>End</source>
        <translation>End</translation>
    </message>
</context>
</TS>
