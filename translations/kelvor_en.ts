<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
  <context>
    <name>ClientImport</name>
    <message numerus="yes">
      <source>%n transfer(s)</source>
      <translation>
        <numerusform>%n transfer</numerusform>
        <numerusform>%n transfers</numerusform>
      </translation>
    </message>
  </context>
  <context>
    <name>ConsoleRunner</name>
    <message numerus="yes">
      <source>%n transfer(s)</source>
      <translation>
        <numerusform>%n transfer</numerusform>
        <numerusform>%n transfers</numerusform>
      </translation>
    </message>
  </context>
  <context>
    <name>DownloadStatus</name>
    <message numerus="yes">
      <source>%n download(s)</source>
      <translation>
        <numerusform>%n download</numerusform>
        <numerusform>%n downloads</numerusform>
      </translation>
    </message>
  </context>
  <context>
    <name>Formatting</name>
    <message numerus="yes">
      <source>%n day(s)</source>
      <translation>
        <numerusform>%n days</numerusform>
        <numerusform>%n days</numerusform>
      </translation>
    </message>
    <message numerus="yes">
      <source>%1 byte(s)</source>
      <translation>
        <numerusform>%1 byte</numerusform>
        <numerusform>%1 bytes</numerusform>
      </translation>
    </message>
  </context>
  <context>
    <name>PiecesSection</name>
    <message numerus="yes">
      <source>%n piece(s)</source>
      <translation>
        <numerusform>%n piece</numerusform>
        <numerusform>%n pieces</numerusform>
      </translation>
    </message>
  </context>
  <context>
    <name>QObject</name>
    <message numerus="yes">
      <source>%n symbolic link(s)</source>
      <translation>
        <numerusform>%n symbolic link</numerusform>
        <numerusform>%n symbolic links</numerusform>
      </translation>
    </message>
    <message numerus="yes">
      <source>%n special file(s)</source>
      <translation>
        <numerusform>%n special file</numerusform>
        <numerusform>%n special files</numerusform>
      </translation>
    </message>
    <message numerus="yes">
      <source>%n folder(s) mounted inside themselves</source>
      <translation>
        <numerusform>%n folder mounted inside itself</numerusform>
        <numerusform>%n folders mounted inside themselves</numerusform>
      </translation>
    </message>
  </context>
  <context>
    <name>StatusBar</name>
    <message numerus="yes">
      <source>%n transfer(s)</source>
      <translation>
        <numerusform>%n transfer</numerusform>
        <numerusform>%n transfers</numerusform>
      </translation>
    </message>
  </context>
  <context>
    <name>TransferRow</name>
    <message numerus="yes">
      <source>%n peer(s)</source>
      <translation>
        <numerusform>%n peers</numerusform>
        <numerusform>%n peers</numerusform>
      </translation>
    </message>
  </context>
  <context>
    <name>TransferStatus</name>
    <message numerus="yes">
      <source>Seeding · Uploading to %n peer(s)</source>
      <translation>
        <numerusform>Seeding · Uploading to %n peer</numerusform>
        <numerusform>Seeding · Uploading to %n peers</numerusform>
      </translation>
    </message>
    <message numerus="yes">
      <source>%n day(s)</source>
      <translation>
        <numerusform>%n day</numerusform>
        <numerusform>%n days</numerusform>
      </translation>
    </message>
  </context>
  <context>
    <name>WebFetch</name>
    <message numerus="yes">
      <source>“%1” did not arrive within %n second(s).</source>
      <translation>
        <numerusform>“%1” did not arrive within %n second.</numerusform>
        <numerusform>“%1” did not arrive within %n seconds.</numerusform>
      </translation>
    </message>
  </context>
</TS>
