<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="en">
<context>
    <name>TLX27N</name>
    <message>
        <source>Mic setting</source>
        <translation>마이크 설정</translation>
    </message>
    <message>
        <source>Mic level</source>
        <translation>마이크 레벨</translation>
    </message>
    <message>
        <source>Attenuator</source>
        <translation>감쇠기</translation>
    </message>
    <message>
        <source>Audio I/O status</source>
        <translation>오디오 입출력 상태</translation>
    </message>
    <message>
        <source>Function setting</source>
        <translation>기능 설정</translation>
    </message>
    <message>
        <source>Fix style</source>
        <translation>스타일 고정</translation>
    </message>
    <message>
        <source>Style-shift sound</source>
        <translation>스타일 전환음</translation>
    </message>
    <message>
        <source>Shake</source>
        <translation>흔들기</translation>
    </message>
    <message>
        <source>USB setting</source>
        <translation>USB 설정</translation>
    </message>
    <message>
        <source>Bandwidth usage</source>
        <translation>대역폭 사용</translation>
    </message>
    <message>
        <source>Product</source>
        <translation>제품</translation>
    </message>
    <message>
        <source>Firmware update</source>
        <translation>펌웨어 업데이트</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>초기화</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>도움말</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>버전</translation>
    </message>
    <message>
        <source>Main unit firmware:</source>
        <translation>본체 펌웨어:</translation>
    </message>
    <message>
        <source>TLX-27N Controller:</source>
        <translation>TLX-27N Controller:</translation>
    </message>
    <message>
        <source>Download from the network</source>
        <translation>네트워크에서 다운로드</translation>
    </message>
    <message>
        <source>Specify a local file</source>
        <translation>로컬 파일 지정</translation>
    </message>
    <message>
        <source>Release note</source>
        <translation>릴리스 노트</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>설정...</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>진행 상황</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>상태</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>시작</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Accept all terms of the license agreement</source>
        <translation>사용권 계약의 모든 조항에 동의합니다</translation>
    </message>
    <message>
        <source>Don&apos;t accept the license agreement</source>
        <translation>사용권 계약에 동의하지 않습니다</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Server address</source>
        <translation>서버 주소</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>기본값</translation>
    </message>
    <message>
        <source>Mic is on mute.<byte value="xd"/>
Change the mic settings on PC to activate the mic input.</source>
        <translation>마이크가 음소거되어 있습니다.<byte value="xd"/>
마이크 입력을 사용하려면 PC의 마이크 설정을 변경하십시오.</translation>
    </message>
    <message>
        <source>Don&apos;t show this message again.</source>
        <translation>이 메시지를 다시 표시하지 않음</translation>
    </message>
    <message>
        <source>TLX-27N Controller</source>
        <translation>TLX-27N Controller</translation>
    </message>
    <message>
        <source>Version 1.08</source>
        <translation>버전 1.08</translation>
    </message>
    <message>
        <source>Copyright (C) Morvane Corporation. All rights reserved.</source>
        <translation>Copyright (C) Morvane Corporation. 모든 권리 보유.</translation>
    </message>
    <message>
        <source>Support information</source>
        <translation>지원 정보</translation>
    </message>
    <message>
        <source>TLX-27N Firmware update</source>
        <translation>TLX-27N 펌웨어 업데이트</translation>
    </message>
    <message>
        <source>TLX-27N License agreement</source>
        <translation>TLX-27N 사용권 계약</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>View TLX-27N Controller(&amp;S)</source>
        <translation>TLX-27N Controller 보기(&amp;S)</translation>
    </message>
    <message>
        <source>About TLX-27N Controller(&amp;A)</source>
        <translation>TLX-27N Controller 정보(&amp;A)</translation>
    </message>
    <message>
        <source>Start TLX-27N Controller on PC start-up(&amp;R)</source>
        <translation>PC 시작 시 TLX-27N Controller 실행(&amp;R)</translation>
    </message>
    <message>
        <source>Audio device properties(&amp;D)</source>
        <translation>오디오 장치 속성(&amp;D)</translation>
    </message>
    <message>
        <source>Exit(&amp;X)</source>
        <translation>종료(&amp;X)</translation>
    </message>
    <message>
        <source>About TLX-27N Controller(&amp;A)...</source>
        <translation>TLX-27N Controller 정보(&amp;A)...</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>홈</translation>
    </message>
    <message>
        <source>General</source>
        <translation>일반</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>사운드</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>끔</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>켬</translation>
    </message>
    <message>
        <source>Maximize audio level</source>
        <translation>음량 최대로 높이기</translation>
    </message>
    <message>
        <source>Open/close TLX-27N Controller</source>
        <translation>TLX-27N Controller 열기/닫기</translation>
    </message>
    <message>
        <source>Active style</source>
        <translation>액티브 스타일</translation>
    </message>
    <message>
        <source>Relax style</source>
        <translation>릴랙스 스타일</translation>
    </message>
    <message>
        <source>Unfixed (auto)</source>
        <translation>고정 안 함(자동)</translation>
    </message>
    <message>
        <source>TLX-27N Controller: %s</source>
        <translation>TLX-27N Controller: %s</translation>
    </message>
    <message>
        <source>Main unit firmware: %s</source>
        <translation>본체 펌웨어: %s</translation>
    </message>
    <message>
        <source>https://www.morvane.com/support/tlx-27n/</source>
        <extracomment>An address: translate only to point at a page in the user&apos;s language.</extracomment>
        <translation>https://www.morvane.com/support/tlx-27n/</translation>
    </message>
    <message>
        <source>A PDF reader is required to view User&apos;s Manual.
Install a PDF reader.</source>
        <translation>사용 설명서를 보려면 PDF 리더가 필요합니다.
PDF 리더를 설치하십시오.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>열기</translation>
    </message>
    <message>
        <source>Updating TLX-27N firmware. Close all related applications, and press the Start button.</source>
        <translation>TLX-27N 펌웨어를 업데이트합니다. 본체를 사용하는 모든 애플리케이션을 닫은 후 [시작] 버튼을 누르십시오.</translation>
    </message>
    <message>
        <source>Current Firmware Version : %.2f</source>
        <translation>현재 펌웨어 버전: %.2f</translation>
    </message>
    <message>
        <source>https://www.morvane.com/support/tlx-27n/release-notes/</source>
        <extracomment>An address: translate only to point at a page in the user&apos;s language.</extracomment>
        <translation>https://www.morvane.com/support/tlx-27n/release-notes/</translation>
    </message>
    <message>
        <source> Current Firmware Version : %.2f 
 New Firmware Version : %.2f 
 Start update?</source>
        <translation> 현재 펌웨어 버전: %.2f 
 새 펌웨어 버전: %.2f 
 업데이트를 시작하시겠습니까?</translation>
    </message>
    <message>
        <source>Failed to download firmware.</source>
        <translation>펌웨어를 다운로드하지 못했습니다.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>Firmware updated successfully.</source>
        <translation>펌웨어를 업데이트했습니다.</translation>
    </message>
    <message>
        <source>Writing firmware.<byte value="xd"/>
!!!DO NOT DISCONNECT FROM THE USB PORT!!!</source>
        <translation>펌웨어를 기록하는 중입니다.<byte value="xd"/>
!!!USB 포트에서 분리하지 마십시오!!!</translation>
    </message>
    <message>
        <source>Failed to read firmware.</source>
        <translation>펌웨어를 읽지 못했습니다.</translation>
    </message>
    <message>
        <source>Failed to write firmware.<byte value="xd"/>
Disconnect from PC and try again.</source>
        <translation>펌웨어를 기록하지 못했습니다.<byte value="xd"/>
본체를 PC에서 분리한 후 다시 시도하십시오.</translation>
    </message>
    <message>
        <source>No update needed.<byte value="xd"/>
<byte value="xd"/>
Start update?</source>
        <translation>업데이트할 필요가 없습니다.<byte value="xd"/>
<byte value="xd"/>
그래도 업데이트를 시작하시겠습니까?</translation>
    </message>
    <message>
        <source>Update canceled by user.</source>
        <translation>사용자가 업데이트를 취소했습니다.</translation>
    </message>
    <message>
        <source>Controller is already running.</source>
        <translation>TLX-27N Controller가 이미 실행 중입니다.</translation>
    </message>
    <message>
        <source> New Firmware Version : %.2f 
 Start update?</source>
        <translation> 새 펌웨어 버전: %.2f 
 업데이트를 시작하시겠습니까?</translation>
    </message>
    <message>
        <source>Current Firmware Version : ---</source>
        <translation>현재 펌웨어 버전: ---</translation>
    </message>
    <message>
        <source>Narrow band (monaural)</source>
        <translation>협대역(모노)</translation>
    </message>
    <message>
        <source>Standard (stereo)</source>
        <translation>표준(스테레오)</translation>
    </message>
    <message>
        <source>TLX-27N_en.pdf</source>
        <extracomment>A file name: translate only when a manual in the user&apos;s language is installed.</extracomment>
        <translation>TLX-27N_en.pdf</translation>
    </message>
    <message>
        <source>The main unit will restart automatically when settings are changed.</source>
        <translation>설정을 변경하면 본체가 자동으로 다시 시작됩니다.</translation>
    </message>
    <message>
        <source>Wide band (dedicated recording)</source>
        <translation>광대역(녹음 전용)</translation>
    </message>
    <message>
        <source>Skype</source>
        <translation>Skype</translation>
    </message>
    <message>
        <source>Select application</source>
        <translation>애플리케이션 선택</translation>
    </message>
    <message>
        <source>Skype is not installed.

Install Skype.</source>
        <translation>Skype가 설치되어 있지 않습니다.

Skype를 설치하십시오.</translation>
    </message>
    <message>
        <source>Access to Skype denied.

Change Skype settings to allow access from &quot;TLX27NController.exe&quot;.</source>
        <translation>Skype에 대한 액세스가 거부되었습니다.

&quot;TLX27NController.exe&quot;의 액세스를 허용하도록 Skype 설정을 변경하십시오.</translation>
    </message>
    <message>
        <source>Cannot detect TLX-27N.</source>
        <translation>TLX-27N을 찾을 수 없습니다.</translation>
    </message>
    <message>
        <source>Cannot detect Skype.</source>
        <translation>Skype를 찾을 수 없습니다.</translation>
    </message>
    <message>
        <source>Cannot access Skype.</source>
        <translation>Skype에 액세스할 수 없습니다.</translation>
    </message>
    <message>
        <source>Ready to access Skype.</source>
        <translation>Skype에 액세스할 준비가 되었습니다.</translation>
    </message>
    <message>
        <source>Morvane TLX-27N</source>
        <extracomment>Do not translate: the name of the unit&apos;s audio device as the audio system reports it.</extracomment>
        <translation>Morvane TLX-27N</translation>
    </message>
    <message>
        <source>TLX-27N FIRMWARE LICENSE AGREEMENT</source>
        <translation>TLX-27N 펌웨어 사용권 계약</translation>
    </message>
    <message>
        <source>Please read this agreement carefully before you update the firmware of your TLX-27N speakerphone. By selecting &quot;Accept all terms of the license agreement&quot; and pressing OK you agree to the terms below. If you do not agree, press Cancel: the firmware of your unit is then left unchanged.</source>
        <translation>TLX-27N 스피커폰의 펌웨어를 업데이트하기 전에 이 계약을 주의 깊게 읽으십시오. &quot;사용권 계약의 모든 조항에 동의합니다&quot;를 선택하고 [확인]을 누르면 아래 조항에 동의하는 것입니다. 동의하지 않으면 [취소]를 누르십시오. 이 경우 본체의 펌웨어는 변경되지 않습니다.</translation>
    </message>
    <message>
        <source>1. License. Morvane Corporation (&quot;Morvane&quot;) grants you a non-exclusive, non-transferable license to install the firmware supplied with this program or obtained through it (the &quot;Firmware&quot;) on TLX-27N speakerphones that you own or are authorised to maintain, and to use it on those units only.</source>
        <translation>1. 사용권. Morvane Corporation(이하 &quot;Morvane&quot;)은 본 프로그램과 함께 제공되거나 본 프로그램을 통해 얻은 펌웨어(이하 &quot;펌웨어&quot;)를 귀하가 소유하거나 유지 보수 권한을 가진 TLX-27N 스피커폰에 설치하고 해당 장치에서만 사용할 수 있는 비독점적이고 양도 불가능한 사용권을 귀하에게 부여합니다.</translation>
    </message>
    <message>
        <source>2. Restrictions. You may not copy, modify, translate, decompile or disassemble the Firmware, except where applicable law expressly permits it, and you may not install it on any device other than a TLX-27N.</source>
        <translation>2. 제한. 관련 법률이 명시적으로 허용하는 경우를 제외하고 귀하는 펌웨어를 복사, 수정, 번역, 디컴파일 또는 디스어셈블할 수 없으며, TLX-27N 이외의 장치에 설치할 수 없습니다.</translation>
    </message>
    <message>
        <source>3. Ownership. The Firmware is licensed, not sold. Morvane and its suppliers keep all rights, title and interest in it, including all intellectual property rights.</source>
        <translation>3. 소유권. 펌웨어는 판매되는 것이 아니라 사용이 허가되는 것입니다. 펌웨어에 대한 모든 지적 재산권을 포함한 모든 권리, 소유권 및 이익은 Morvane 및 그 공급업체에 있습니다.</translation>
    </message>
    <message>
        <source>4. Updating safely. Writing the Firmware takes a few minutes. Keep the unit connected to the USB port and the computer switched on until the program reports the result. An interrupted update may leave the unit unusable until the update is repeated.</source>
        <translation>4. 안전한 업데이트. 펌웨어를 기록하는 데 몇 분이 걸립니다. 프로그램이 결과를 표시할 때까지 본체를 USB 포트에 연결하고 컴퓨터를 켜 두십시오. 업데이트가 중단되면 업데이트를 다시 할 때까지 본체를 사용하지 못할 수 있습니다.</translation>
    </message>
    <message>
        <source>5. No warranty. The Firmware is provided &quot;as is&quot;. To the extent permitted by law, Morvane disclaims all warranties, express or implied, including warranties of merchantability, fitness for a particular purpose and non-infringement.</source>
        <translation>5. 보증의 부인. 펌웨어는 &quot;있는 그대로&quot; 제공됩니다. 법률이 허용하는 범위에서 Morvane은 상품성, 특정 목적에의 적합성 및 비침해에 대한 보증을 포함하여 명시적이든 묵시적이든 모든 보증을 부인합니다.</translation>
    </message>
    <message>
        <source>6. Limitation of liability. To the extent permitted by law, Morvane is not liable for any indirect, incidental, special or consequential damages, including loss of data or of business, arising from the use of or the inability to use the Firmware, even if advised of the possibility of such damages.</source>
        <translation>6. 책임의 제한. 법률이 허용하는 범위에서 Morvane은 펌웨어의 사용 또는 사용 불능으로 인해 발생하는 간접적, 부수적, 특별 또는 결과적 손해(데이터 손실 또는 영업 손실 포함)에 대해 그러한 손해의 가능성을 통지받은 경우에도 책임을 지지 않습니다.</translation>
    </message>
    <message>
        <source>7. Termination. This license ends automatically if you fail to comply with any of its terms. You must then stop using the Firmware.</source>
        <translation>7. 해지. 귀하가 본 사용권의 조항 중 하나라도 위반하면 본 사용권은 자동으로 종료됩니다. 이 경우 귀하는 펌웨어의 사용을 중지해야 합니다.</translation>
    </message>
    <message>
        <source>8. General. This agreement is the entire agreement between you and Morvane concerning the Firmware. If any part of it is held unenforceable, the remaining parts stay in effect.</source>
        <translation>8. 일반 조항. 본 계약은 펌웨어에 관한 귀하와 Morvane 간의 완전한 합의입니다. 본 계약의 일부가 집행 불가능하다고 판단되더라도 나머지 부분은 계속 유효합니다.</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>모든 파일 (*)</translation>
    </message>
    <message>
        <source>© Morvane Corp. All rights reserved.</source>
        <translation>© Morvane Corp. 모든 권리 보유.</translation>
    </message>
    <message>
        <source>TLX-27N is connected, but this user may not open it: see the udev rule 70-tlx27n.rules.</source>
        <translation>TLX-27N이 연결되어 있지만 이 사용자는 열 수 없습니다(udev 규칙 70-tlx27n.rules 참조).</translation>
    </message>
    <message>
        <source>TLX-27N is connected, but another program is using it.</source>
        <translation>TLX-27N이 연결되어 있지만 다른 프로그램이 사용 중입니다.</translation>
    </message>
    <message>
        <source>A TLX-27N is connected, but this user may not open it (%s).

The udev rule 70-tlx27n.rules that gives access to it is not installed. Run these commands, then plug the unit in again:

%s</source>
        <extracomment>The second %s: the commands that install the rule, one per line (not translated).</extracomment>
        <translation>TLX-27N이 연결되어 있지만 이 사용자는 열 수 없습니다(%s).

접근을 허용하는 udev 규칙 70-tlx27n.rules가 설치되어 있지 않습니다. 다음 명령을 실행한 다음 본체를 다시 연결하십시오:

%s</translation>
    </message>
    <message>
        <source>A TLX-27N is connected, but this user may not open it (%s).

The udev rule 70-tlx27n.rules that gives access to it is not installed. In the top folder of the program&apos;s source code, run these commands, then plug the unit in again:

%s</source>
        <extracomment>The second %s: the commands that install the rule, one per line (not translated).</extracomment>
        <translation>TLX-27N이 연결되어 있지만 이 사용자는 열 수 없습니다(%s).

접근을 허용하는 udev 규칙 70-tlx27n.rules가 설치되어 있지 않습니다. 프로그램 소스 코드의 최상위 폴더에서 다음 명령을 실행한 다음 본체를 다시 연결하십시오:

%s</translation>
    </message>
    <message>
        <source>A TLX-27N is connected, but this user may not open it (%s).

The udev rule %s that gives access to it is installed, but it has not been applied to the unit yet. Plug the unit in again, or run this command:

%s

The rule gives access to the user at the computer itself, not to a remote login.</source>
        <extracomment>The second %s: the rule&apos;s file; the third: the command that applies it (not translated).</extracomment>
        <translation>TLX-27N이 연결되어 있지만 이 사용자는 열 수 없습니다(%s).

접근을 허용하는 udev 규칙 %s이(가) 설치되어 있지만 아직 본체에 적용되지 않았습니다. 본체를 다시 연결하거나 다음 명령을 실행하십시오:

%s

이 규칙은 컴퓨터 앞에 있는 사용자에게만 접근을 허용하며 원격 로그인에는 허용하지 않습니다.</translation>
    </message>
    <message>
        <source>A TLX-27N is connected, but another program is using it (%s).

End the other program, or plug the unit in again.</source>
        <translation>TLX-27N이 연결되어 있지만 다른 프로그램이 사용 중입니다(%s).

다른 프로그램을 종료하거나 본체를 다시 연결하십시오.</translation>
    </message>
    <message>
        <source>Programs and desktop entries (*.desktop)</source>
        <translation>프로그램 및 데스크톱 항목 (*.desktop)</translation>
    </message>
    <message>
        <source>Binary Files (*.bin)</source>
        <translation>바이너리 파일 (*.bin)</translation>
    </message>
    <message>
        <source>Enter no more than %1 characters.</source>
        <translation>%1자 이내로 입력하십시오.</translation>
    </message>
    <message>
        <source>Cannot connect to the softphone baresip.</source>
        <extracomment>baresip: the softphone&apos;s name, kept as it is.</extracomment>
        <translation>소프트폰 baresip에 연결할 수 없습니다.</translation>
    </message>
    <message>
        <source>Ready to access the softphone baresip.</source>
        <extracomment>baresip: the softphone&apos;s name, kept as it is.</extracomment>
        <translation>소프트폰 baresip에 액세스할 준비가 되었습니다.</translation>
    </message>
</context>
</TS>
