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
    <name>MainWindow</name>
    <message numerus="yes">
      <source>“%1” will be removed from Kelvor. Remove keeps its %Ln file(s) (%2) on disk; Remove and Delete Files moves them to the trash.</source>
      <translation>
        <numerusform>“%1” will be removed from Kelvor. Remove keeps its %Ln file (%2) on disk; Remove and Delete Files moves them to the trash.</numerusform>
        <numerusform>“%1” will be removed from Kelvor. Remove keeps its %Ln files (%2) on disk; Remove and Delete Files moves them to the trash.</numerusform>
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
    <name>SelectionTexts</name>
    <message numerus="yes">
      <source>%n transfer(s) selected</source>
      <translation>
        <numerusform>%n transfer selected</numerusform>
        <numerusform>%n transfers selected</numerusform>
      </translation>
    </message>
    <message numerus="yes">
      <source>%n transfer(s) will be removed from Kelvor. Your downloaded files will stay on disk.</source>
      <translation>
        <numerusform>%n transfer will be removed from Kelvor. Your downloaded files will stay on disk.</numerusform>
        <numerusform>%n transfers will be removed from Kelvor. Your downloaded files will stay on disk.</numerusform>
      </translation>
    </message>
    <message numerus="yes">
      <source>Move the data of %n transfer(s) (%1) to “%2”?</source>
      <translation>
        <numerusform>Move the data of %n transfer (%1) to “%2”?</numerusform>
        <numerusform>Move the data of %n transfers (%1) to “%2”?</numerusform>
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
    <name>TagDialog</name>
    <message numerus="yes">
      <source>Add Tags to %n Transfers</source>
      <translation>
        <numerusform>Add Tags to %n Transfer</numerusform>
        <numerusform>Add Tags to %n Transfers</numerusform>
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
<context>
    <name>FeedFetch</name>
    <message numerus="yes">
        <source>the server did not answer within %n second(s).</source>
        <translation>
            <numerusform>the server did not answer within %n second.</numerusform>
            <numerusform>the server did not answer within %n seconds.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>it redirects more than %n time(s).</source>
        <translation>
            <numerusform>it redirects more than %n time.</numerusform>
            <numerusform>it redirects more than %n times.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FeedManager</name>
    <message numerus="yes">
        <source>Updated %n minute(s) ago</source>
        <translation>
            <numerusform>Updated %n minute ago</numerusform>
            <numerusform>Updated %n minutes ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n item(s) pointing at a local file or an address other than http or https left out</source>
        <translation>
            <numerusform>%n item pointing at a local file or an address other than http or https left out</numerusform>
            <numerusform>%n items pointing at a local file or an address other than http or https left out</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FeedsPresenter</name>
    <message numerus="yes">
        <source>%n seeder(s)</source>
        <translation>
            <numerusform>%n seeder</numerusform>
            <numerusform>%n seeders</numerusform>
        </translation>
    </message>
</context>
  <context>
    <name>WindowClosing</name>
    <message numerus="yes">
      <source>Kelvor keeps seeding %Ln transfer(s) in the background. Open it again from your applications.</source>
      <translation>
        <numerusform>Kelvor keeps seeding %Ln transfer in the background. Open it again from your applications.</numerusform>
        <numerusform>Kelvor keeps seeding %Ln transfers in the background. Open it again from your applications.</numerusform>
      </translation>
    </message>
  </context>
</TS>
