<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AboutDialog</name>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>A BitTorrent client for Linux</source>
        <translation>Ein BitTorrent-Programm für Linux</translation>
    </message>
    <message>
        <source>Free software under the %1 (%2).</source>
        <translation>Freie Software unter der %1 (%2).</translation>
    </message>
    <message>
        <source>Libraries</source>
        <translation>Bibliotheken</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>AboutTexts</name>
    <message>
        <source>GNU General Public License, version 3 or later</source>
        <translation>GNU General Public License, Version 3 oder später</translation>
    </message>
    <message>
        <source>License %1: %2</source>
        <translation>Lizenz %1: %2</translation>
    </message>
</context>
<context>
    <name>ActivitySection</name>
    <message>
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Hochladen</translation>
    </message>
    <message>
        <source>Peak %1</source>
        <translation>Spitze %1</translation>
    </message>
    <message>
        <source>No activity</source>
        <translation>Keine Aktivität</translation>
    </message>
    <message>
        <source>This transfer</source>
        <translation>Diese Übertragung</translation>
    </message>
    <message>
        <source>Rates of this transfer over the last 10 minutes</source>
        <translation>Raten dieser Übertragung in den letzten 10 Minuten</translation>
    </message>
    <message>
        <source>All transfers</source>
        <translation>Alle Übertragungen</translation>
    </message>
    <message>
        <source>Rates of all transfers over the last 10 minutes</source>
        <translation>Raten aller Übertragungen in den letzten 10 Minuten</translation>
    </message>
</context>
<context>
    <name>AddSheet</name>
    <message>
        <source>Adding…</source>
        <translation>Wird hinzugefügt …</translation>
    </message>
    <message>
        <source>Choose files…</source>
        <translation>Dateien auswählen …</translation>
    </message>
    <message>
        <source>Add transfer</source>
        <translation>Übertragung hinzufügen</translation>
    </message>
    <message>
        <source>Torrent file</source>
        <translation>Torrent-Datei</translation>
    </message>
    <message>
        <source>Magnet link</source>
        <translation>Magnet-Link</translation>
    </message>
    <message>
        <source>Choose a .torrent file</source>
        <translation>Eine .torrent-Datei auswählen</translation>
    </message>
    <message>
        <source>Kelvor will fetch the file list and wait for your selection.</source>
        <translation>Kelvor lädt die Dateiliste und wartet auf Ihre Auswahl.</translation>
    </message>
    <message>
        <source>Start immediately</source>
        <translation>Sofort starten</translation>
    </message>
    <message>
        <source>Choose files first</source>
        <translation>Zuerst Dateien auswählen</translation>
    </message>
    <message>
        <source>Add paused</source>
        <translation>Pausiert hinzufügen</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <comment>place of the shown source among those handed over</comment>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>Add All %1</source>
        <translation>Alle %1 hinzufügen</translation>
    </message>
</context>
<context>
    <name>AddTransferView</name>
    <message>
        <source>Choose a torrent file</source>
        <translation>Torrent-Datei auswählen</translation>
    </message>
    <message>
        <source>Choose where to save your download</source>
        <translation>Speicherort für den Download auswählen</translation>
    </message>
    <message>
        <source>Choose folder</source>
        <translation>Ordner auswählen</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>Auswählen …</translation>
    </message>
    <message>
        <source>Add transfer</source>
        <translation>Übertragung hinzufügen</translation>
    </message>
    <message>
        <source>A new arrival for your library.</source>
        <translation>Neuzugang für Ihre Sammlung.</translation>
    </message>
    <message>
        <source>Transfer source</source>
        <translation>Quelle der Übertragung</translation>
    </message>
    <message>
        <source>Magnet link</source>
        <translation>Magnet-Link</translation>
    </message>
    <message>
        <source>Torrent file</source>
        <translation>Torrent-Datei</translation>
    </message>
    <message>
        <source>Paste from clipboard</source>
        <translation>Aus der Zwischenablage einfügen</translation>
    </message>
    <message>
        <source>Save to</source>
        <translation>Speichern in</translation>
    </message>
    <message>
        <source>When added</source>
        <translation>Nach dem Hinzufügen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Überspringen</translation>
    </message>
</context>
<context>
    <name>AppMenuBar</name>
    <message>
        <source>Open Torrent File…</source>
        <translation>Torrent-Datei öffnen …</translation>
    </message>
    <message>
        <source>Create Torrent…</source>
        <translation>Torrent erstellen …</translation>
    </message>
    <message>
        <source>Import From Another Client…</source>
        <translation>Aus anderem Programm importieren …</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>Einstellungen …</translation>
    </message>
    <message>
        <source>Move Data…</source>
        <translation>Daten verschieben …</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Transfer</source>
        <translation>Ü&amp;bertragung</translation>
    </message>
    <message>
        <source>About Kelvor</source>
        <translation>Über Kelvor</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Feeds…</source>
        <translation>Feeds …</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alles auswählen</translation>
    </message>
    <message>
        <source>Show Sidebar</source>
        <translation>Seitenleiste anzeigen</translation>
    </message>
    <message>
        <source>Categories…</source>
        <translation>Kategorien …</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>Sort By</source>
        <translation>Sortieren nach</translation>
    </message>
    <message>
        <source>Ascending</source>
        <translation>Aufsteigend</translation>
    </message>
    <message>
        <source>Descending</source>
        <translation>Absteigend</translation>
    </message>
</context>
<context>
    <name>CategoriesDialog</name>
    <message>
        <source>Categories</source>
        <translation>Kategorien</translation>
    </message>
    <message>
        <source>As in Preferences</source>
        <translation>Wie in den Einstellungen</translation>
    </message>
    <message>
        <source>At Ratio 1.00</source>
        <translation>Bei Verhältnis 1,00</translation>
    </message>
    <message>
        <source>At Ratio 2.00</source>
        <translation>Bei Verhältnis 2,00</translation>
    </message>
    <message>
        <source>At Ratio 5.00</source>
        <translation>Bei Verhältnis 5,00</translation>
    </message>
    <message>
        <source>After 1 Day</source>
        <translation>Nach 1 Tag</translation>
    </message>
    <message>
        <source>After 1 Week</source>
        <translation>Nach 1 Woche</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Nie</translation>
    </message>
    <message>
        <source>No categories yet. A category gives transfers a folder of their own.</source>
        <translation>Noch keine Kategorien. Eine Kategorie gibt Übertragungen einen eigenen Ordner.</translation>
    </message>
    <message>
        <source>Download folder</source>
        <translation>Download-Ordner</translation>
    </message>
    <message>
        <source>Folder of %1</source>
        <translation>Ordner von %1</translation>
    </message>
    <message>
        <source>Stop seeding in %1</source>
        <translation>Verteilen in %1 beenden</translation>
    </message>
    <message>
        <source>Then remove</source>
        <translation>Dann entfernen</translation>
    </message>
    <message>
        <source>Remove the transfer from Kelvor once the goal is reached; its files stay on disk.</source>
        <translation>Die Übertragung aus Kelvor entfernen, sobald das Ziel erreicht ist; ihre Dateien bleiben erhalten.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Movies/HD</source>
        <translation>Filme/HD</translation>
    </message>
    <message>
        <source>New category</source>
        <translation>Neue Kategorie</translation>
    </message>
    <message>
        <source>~/Videos/HD</source>
        <translation>~/Videos/HD</translation>
    </message>
    <message>
        <source>Its download folder</source>
        <translation>Ihr Download-Ordner</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
</context>
<context>
    <name>ClientImport</name>
    <message numerus="yes">
        <source>%n transfer(s)</source>
        <translation>
            <numerusform>%n Übertragung</numerusform>
            <numerusform>%n Übertragungen</numerusform>
        </translation>
    </message>
    <message>
        <source>No %1 library was found.</source>
        <translation>Es wurde keine %1-Sammlung gefunden.</translation>
    </message>
    <message>
        <source>%1 holds no qBittorrent or Transmission library.</source>
        <translation>%1 enthält keine Sammlung von qBittorrent oder Transmission.</translation>
    </message>
    <message>
        <source>Imported %1 from %2.</source>
        <translation>%1 aus %2 importiert.</translation>
    </message>
    <message>
        <source>%1 already in your library.</source>
        <translation>%1 bereits in Ihrer Sammlung.</translation>
    </message>
    <message>
        <source>%1 is paused: its download folder is missing.</source>
        <translation>%1 ist pausiert: Der Download-Ordner fehlt.</translation>
    </message>
    <message>
        <source>Skipped %1: %2</source>
        <translation>%1 übersprungen: %2</translation>
    </message>
    <message>
        <source>Nothing was imported.</source>
        <translation>Es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>Importing %1 of %2…</source>
        <translation>%1 von %2 werden importiert …</translation>
    </message>
</context>
<context>
    <name>CompiledRule</name>
    <message>
        <source>Must contain</source>
        <translation>Muss enthalten</translation>
    </message>
    <message>
        <source>Must not contain</source>
        <translation>Darf nicht enthalten</translation>
    </message>
    <message>
        <source>Episode filter: %1</source>
        <translation>Episodenfilter: %1</translation>
    </message>
    <message>
        <source>%1: the expression is not valid: %2 (at character %3).</source>
        <translation>%1: Der Ausdruck ist ungültig: %2 (bei Zeichen %3).</translation>
    </message>
</context>
<context>
    <name>ConnectionPreferences</name>
    <message>
        <source>Connection</source>
        <translation>Verbindung</translation>
    </message>
    <message>
        <source>Listening port</source>
        <translation>Port für eingehende Verbindungen</translation>
    </message>
    <message>
        <source>Use a random port at each start</source>
        <translation>Bei jedem Start einen zufälligen Port verwenden</translation>
    </message>
    <message>
        <source>Port for incoming connections</source>
        <translation>Port für eingehende Verbindungen</translation>
    </message>
    <message>
        <source>Forward the port on the router with UPnP</source>
        <translation>Port am Router mit UPnP weiterleiten</translation>
    </message>
    <message>
        <source>Forward the port on the router with NAT-PMP</source>
        <translation>Port am Router mit NAT-PMP weiterleiten</translation>
    </message>
    <message>
        <source>Network interface</source>
        <translation>Netzwerkschnittstelle</translation>
    </message>
    <message>
        <source>Interface</source>
        <translation>Schnittstelle</translation>
    </message>
    <message>
        <source>e.g. tun0; empty for every interface</source>
        <translation>z. B. tun0; leer für jede Schnittstelle</translation>
    </message>
    <message>
        <source>With an interface named, Kelvor sends nothing over any other. When it goes away, transfers wait until it is back.</source>
        <translation>Mit einer benannten Schnittstelle sendet Kelvor über keine andere. Verschwindet sie, warten die Übertragungen, bis sie wieder da ist.</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Proxy</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keiner</translation>
    </message>
    <message>
        <source>SOCKS4</source>
        <translation>SOCKS4</translation>
    </message>
    <message>
        <source>SOCKS5</source>
        <translation>SOCKS5</translation>
    </message>
    <message>
        <source>HTTP</source>
        <translation>HTTP</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>e.g. proxy.example.org</source>
        <translation>z. B. proxy.example.org</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Proxy password</source>
        <translation>Proxy-Passwort</translation>
    </message>
    <message>
        <source>Set; type to replace it</source>
        <translation>Gesetzt; zum Ersetzen tippen</translation>
    </message>
    <message>
        <source>Use the proxy for peers</source>
        <translation>Proxy für Gegenstellen verwenden</translation>
    </message>
    <message>
        <source>Use the proxy for trackers</source>
        <translation>Proxy für Tracker verwenden</translation>
    </message>
    <message>
        <source>Look up host names through the proxy</source>
        <translation>Hostnamen über den Proxy auflösen</translation>
    </message>
    <message>
        <source>Connect only through the proxy</source>
        <translation>Nur über den Proxy verbinden</translation>
    </message>
    <message>
        <source>Only through the proxy: no incoming connections, no DHT, local discovery or port forwarding, and nothing at all while the proxy cannot be reached.</source>
        <translation>Nur über den Proxy: keine eingehenden Verbindungen, kein DHT, keine lokale Suche und keine Portweiterleitung, und gar nichts, solange der Proxy nicht erreichbar ist.</translation>
    </message>
    <message>
        <source>Connection limits</source>
        <translation>Verbindungsgrenzen</translation>
    </message>
    <message>
        <source>Peers connected at once</source>
        <translation>Gleichzeitig verbundene Gegenstellen</translation>
    </message>
    <message>
        <source>Peers per transfer (0 for no limit)</source>
        <translation>Gegenstellen je Übertragung (0 für unbegrenzt)</translation>
    </message>
    <message>
        <source>Peers uploaded to at once (0 for no limit)</source>
        <translation>Gleichzeitig belieferte Gegenstellen (0 für unbegrenzt)</translation>
    </message>
</context>
<context>
    <name>Console</name>
    <message>
        <source>Kelvor is already running, so the new torrent was saved but not added. Create it from Kelvor, or pass --no-add.</source>
        <translation>Kelvor läuft bereits, daher wurde der neue Torrent gespeichert, aber nicht hinzugefügt. Erstellen Sie ihn in Kelvor oder verwenden Sie --no-add.</translation>
    </message>
    <message>
        <source>Quit Kelvor before importing another client&apos;s transfers.</source>
        <translation>Beenden Sie Kelvor, bevor Sie die Übertragungen eines anderen Programms importieren.</translation>
    </message>
    <message>
        <source>Kelvor is running but did not take the arguments.</source>
        <translation>Kelvor läuft, hat die Argumente aber nicht angenommen.</translation>
    </message>
    <message>
        <source>Added %1 from the watched folder</source>
        <translation>%1 aus dem überwachten Ordner hinzugefügt</translation>
    </message>
    <message>
        <source>Kelvor runs without its single-instance socket (%1): a later launch cannot hand it links.</source>
        <translation>Kelvor läuft ohne seinen Einzelinstanz-Socket (%1): ein späterer Aufruf kann ihm keine Links übergeben.</translation>
    </message>
    <message>
        <source>Kelvor could not keep the torrent file of “%1”: %2</source>
        <translation>Kelvor konnte die Torrent-Datei von „%1“ nicht behalten: %2</translation>
    </message>
    <message>
        <source>Added “%1” from the feed “%2”</source>
        <translation>„%1“ aus dem Feed „%2“ hinzugefügt</translation>
    </message>
    <message>
        <source>%1 needs a value.</source>
        <translation>%1 braucht einen Wert.</translation>
    </message>
    <message>
        <source>--config and --user go with --serve or --set-password.</source>
        <translation>--config und --user gehören zu --serve oder --set-password.</translation>
    </message>
    <message>
        <source>       kelvor-console --serve [--config FILE]
       kelvor-console --set-password [--user NAME] [--config FILE]
  --serve         answer remote apps (the Transmission RPC protocol) at the address,
                  port and path of the [serve] group of FILE or of the preferences
                  (default http://127.0.0.1:9091/transmission/rpc)
  --set-password  read a password from the terminal and store its salted hash
</source>
        <translation>       kelvor-console --serve [--config DATEI]
       kelvor-console --set-password [--user NAME] [--config DATEI]
  --serve         Fern-Apps antworten (Transmission-RPC-Protokoll) unter Adresse,
                  Port und Pfad der Gruppe [serve] in DATEI oder den Einstellungen
                  (Standard http://127.0.0.1:9091/transmission/rpc)
  --set-password  ein Passwort im Terminal lesen und seinen gesalzenen Hash speichern
</translation>
    </message>
    <message>
        <source>Name the user with --user NAME (without &quot;:&quot;).</source>
        <translation>Nenne den Benutzer mit --user NAME (ohne &quot;:&quot;).</translation>
    </message>
    <message>
        <source>Password for %1: </source>
        <translation>Passwort für %1: </translation>
    </message>
    <message>
        <source>No password given; nothing changed.</source>
        <translation>Kein Passwort angegeben; nichts geändert.</translation>
    </message>
    <message>
        <source>The same password again: </source>
        <translation>Dasselbe Passwort noch einmal: </translation>
    </message>
    <message>
        <source>The passwords differ; nothing changed.</source>
        <translation>Die Passwörter unterscheiden sich; nichts geändert.</translation>
    </message>
    <message>
        <source>Could not make the password&apos;s hash; nothing changed.</source>
        <translation>Der Hash des Passworts ließ sich nicht bilden; nichts geändert.</translation>
    </message>
    <message>
        <source>Could not write %1.</source>
        <translation>%1 konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Stored the password of %1 (as a salted hash) in %2.</source>
        <translation>Das Passwort von %1 ist (als gesalzener Hash) in %2 gespeichert.</translation>
    </message>
    <message>
        <source>Serving remote apps at %1</source>
        <translation>Fern-Apps werden bedient unter %1</translation>
    </message>
    <message>
        <source>Quit Kelvor before removing transfers from the console.</source>
        <translation>Beenden Sie Kelvor, bevor Sie Übertragungen in der Konsole entfernen.</translation>
    </message>
    <message>
        <source>       kelvor-console --remove TRANSFER [--delete-files]
Removes a transfer, named by its id or its exact name, once the library is back;
with --delete-files its files go to the trash as well.
</source>
        <translation>       kelvor-console --remove ÜBERTRAGUNG [--delete-files]
Entfernt eine Übertragung, genannt bei ihrer Kennung oder ihrem genauen Namen, sobald die
Bibliothek wieder da ist; mit --delete-files kommen auch ihre Dateien in den Papierkorb.
</translation>
    </message>
    <message>
        <source>--remove needs a transfer’s id or name.</source>
        <translation>--remove braucht die Kennung oder den Namen einer Übertragung.</translation>
    </message>
    <message>
        <source>--delete-files goes with --remove.</source>
        <translation>--delete-files gehört zu --remove.</translation>
    </message>
    <message>
        <source>No transfer “%1” in Kelvor.</source>
        <translation>Keine Übertragung „%1“ in Kelvor.</translation>
    </message>
    <message>
        <source>Removed %1 and moved its files to the trash</source>
        <translation>%1 entfernt und seine Dateien in den Papierkorb verschoben</translation>
    </message>
    <message>
        <source>Removed %1</source>
        <translation>%1 entfernt</translation>
    </message>
    <message>
        <source>--remote goes with --list.</source>
        <translation>--remote gehört zu --list.</translation>
    </message>
    <message>
        <source>--remote --list takes no other arguments (“%1”).</source>
        <translation>--remote --list nimmt keine weiteren Argumente („%1“).</translation>
    </message>
    <message>
        <source>A user name has no “:”.</source>
        <translation>Ein Benutzername enthält kein „:“.</translation>
    </message>
    <message>
        <source>       kelvor-console --remote URL --list [--user NAME]
  --remote URL    the library of a Kelvor server or a Transmission daemon
                  (http[s]://HOST:PORT/transmission/rpc); with --user, the password
                  is read from KELVOR_REMOTE_PASSWORD or asked for
</source>
        <translation>       kelvor-console --remote URL --list [--user NAME]
  --remote URL    die Bibliothek eines Kelvor-Servers oder eines Transmission-Daemons
                  (http[s]://HOST:PORT/transmission/rpc); mit --user wird das Passwort
                  aus KELVOR_REMOTE_PASSWORD gelesen oder erfragt
</translation>
    </message>
    <message>
        <source>Password for %1 at %2: </source>
        <translation>Passwort für %1 bei %2: </translation>
    </message>
    <message>
        <source>No password given.</source>
        <translation>Kein Passwort angegeben.</translation>
    </message>
    <message>
        <source>Trusted the certificate of %1 on first use: %2</source>
        <translation>Dem Zertifikat von %1 wird ab dem ersten Kontakt vertraut: %2</translation>
    </message>
</context>
<context>
    <name>ConsoleCreate</name>
    <message>
        <source>Creating %1</source>
        <translation>%1 wird erstellt</translation>
    </message>
    <message>
        <source>Hashing %1 %</source>
        <translation>Prüfsummen werden berechnet … %1 %</translation>
    </message>
    <message>
        <source>The torrent could not be saved: %1</source>
        <translation>Der Torrent konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Saved %1 (%2 files, %3 bytes, %4 KiB pieces)</source>
        <translation>%1 gespeichert (%2 Dateien, %3 Byte, Stücke zu %4 KiB)</translation>
    </message>
</context>
<context>
    <name>ConsoleRunner</name>
    <message>
        <source>Added %1</source>
        <translation>%1 hinzugefügt</translation>
    </message>
    <message>
        <source>Seeding %1</source>
        <translation>%1 wird verteilt</translation>
    </message>
    <message>
        <source>%1 · %2 · ↓ %3 · ↑ %4</source>
        <comment>status · transfers · download and upload rates</comment>
        <translation>%1 · %2 · ↓ %3 · ↑ %4</translation>
    </message>
    <message numerus="yes">
        <source>%n transfer(s)</source>
        <translation>
            <numerusform>%n Übertragung</numerusform>
            <numerusform>%n Übertragungen</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 · %2 · %3 % · %4 of %5</source>
        <comment>name · activity · percent done · bytes done of total</comment>
        <translation>%1 · %2 · %3 % · %4 von %5</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>activity: the transfer&apos;s error</comment>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>ContentView</name>
    <message>
        <source>Add Transfer…</source>
        <translation>Übertragung hinzufügen …</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Add transfer (Ctrl+N)</source>
        <translation>Übertragung hinzufügen (Strg+N)</translation>
    </message>
    <message>
        <source>Add transfer</source>
        <translation>Übertragung hinzufügen</translation>
    </message>
    <message>
        <source>Search transfers (Ctrl+F)</source>
        <translation>Übertragungen durchsuchen (Strg+F)</translation>
    </message>
    <message>
        <source>Search transfers</source>
        <translation>Übertragungen durchsuchen</translation>
    </message>
    <message>
        <source>Transfers</source>
        <translation>Übertragungen</translation>
    </message>
    <message>
        <source>Move the data too?</source>
        <translation>Die Daten auch verschieben?</translation>
    </message>
    <message>
        <source>Leave It Where It Is</source>
        <translation>Dort lassen</translation>
    </message>
    <message>
        <source>Move Data</source>
        <translation>Daten verschieben</translation>
    </message>
</context>
<context>
    <name>CreateTorrentModel</name>
    <message>
        <source>Choose a file or folder</source>
        <translation>Datei oder Ordner auswählen</translation>
    </message>
    <message>
        <source>Choose where to save the torrent</source>
        <translation>Speicherort für den Torrent auswählen</translation>
    </message>
    <message>
        <source>Hybrid (version 1 and 2)</source>
        <translation>Hybrid (Version 1 und 2)</translation>
    </message>
    <message>
        <source>Version 1 only</source>
        <translation>Nur Version 1</translation>
    </message>
    <message>
        <source>Version 2 only</source>
        <translation>Nur Version 2</translation>
    </message>
    <message>
        <source>Choose a file or folder to share.</source>
        <translation>Wählen Sie eine Datei oder einen Ordner zum Teilen aus.</translation>
    </message>
    <message>
        <source>The file or folder to share could not be found.</source>
        <translation>Die zu teilende Datei oder der Ordner wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Choose where to save the torrent.</source>
        <translation>Wählen Sie aus, wo der Torrent gespeichert werden soll.</translation>
    </message>
    <message>
        <source>The torrent cannot be saved in that folder. Choose another place.</source>
        <translation>Der Torrent kann in diesem Ordner nicht gespeichert werden. Wählen Sie einen anderen Ort.</translation>
    </message>
    <message>
        <source>Choose a file name for the torrent, not a folder.</source>
        <translation>Wählen Sie einen Dateinamen für den Torrent, keinen Ordner.</translation>
    </message>
    <message>
        <source>Hashing… %1 %</source>
        <translation>Prüfsummen werden berechnet … %1 %</translation>
    </message>
    <message>
        <source>Creating…</source>
        <translation>Wird erstellt …</translation>
    </message>
    <message>
        <source>Create torrent</source>
        <translation>Torrent erstellen</translation>
    </message>
    <message>
        <source>The torrent could not be saved: %1</source>
        <translation>Der Torrent konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Saved “%1”.</source>
        <translation>„%1“ gespeichert.</translation>
    </message>
    <message>
        <source>Saved “%1”. Kelvor is seeding it.</source>
        <translation>„%1“ gespeichert. Kelvor verteilt ihn.</translation>
    </message>
    <message>
        <source>Saved “%1”, but it could not be added: %2</source>
        <translation>„%1“ gespeichert, konnte aber nicht hinzugefügt werden: %2</translation>
    </message>
    <message>
        <source>“%1” already exists. Replace it with the new torrent?</source>
        <translation>„%1“ ist bereits vorhanden. Durch den neuen Torrent ersetzen?</translation>
    </message>
    <message>
        <source>“%1” appeared while the files were hashed and was kept. Create the torrent again to replace it.</source>
        <translation>„%1“ ist entstanden, während die Dateien geprüft wurden, und wurde behalten. Erstellen Sie den Torrent erneut, um sie zu ersetzen.</translation>
    </message>
</context>
<context>
    <name>CreateTorrentView</name>
    <message>
        <source>Choose a file to share</source>
        <translation>Datei zum Teilen auswählen</translation>
    </message>
    <message>
        <source>Choose file</source>
        <translation>Datei auswählen</translation>
    </message>
    <message>
        <source>Choose a folder to share</source>
        <translation>Ordner zum Teilen auswählen</translation>
    </message>
    <message>
        <source>Choose folder</source>
        <translation>Ordner auswählen</translation>
    </message>
    <message>
        <source>Save the torrent as</source>
        <translation>Torrent speichern unter</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Create torrent</source>
        <translation>Torrent erstellen</translation>
    </message>
    <message>
        <source>Share your own files.</source>
        <translation>Teilen Sie Ihre eigenen Dateien.</translation>
    </message>
    <message>
        <source>Files to share</source>
        <translation>Zu teilende Dateien</translation>
    </message>
    <message>
        <source>File…</source>
        <translation>Datei …</translation>
    </message>
    <message>
        <source>Folder…</source>
        <translation>Ordner …</translation>
    </message>
    <message>
        <source>Leave out hidden and temporary files</source>
        <translation>Versteckte und temporäre Dateien auslassen</translation>
    </message>
    <message>
        <source>Trackers</source>
        <translation>Tracker</translation>
    </message>
    <message>
        <source>One address per line. A blank line starts the next tier, tried when every tracker above has failed.</source>
        <translation>Eine Adresse pro Zeile. Eine Leerzeile beginnt die nächste Stufe, die versucht wird, wenn alle Tracker darüber gescheitert sind.</translation>
    </message>
    <message>
        <source>Web seeds</source>
        <translation>Web-Seeds</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Kommentar</translation>
    </message>
    <message>
        <source>Piece size</source>
        <translation>Stückgröße</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Private: peers only from these trackers</source>
        <translation>Privat: Gegenstellen nur von diesen Trackern</translation>
    </message>
    <message>
        <source>Save torrent as</source>
        <translation>Torrent speichern unter</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>Auswählen …</translation>
    </message>
    <message>
        <source>Choose where to save the torrent</source>
        <translation>Speicherort für den Torrent auswählen</translation>
    </message>
    <message>
        <source>Add to the library and start seeding</source>
        <translation>Zur Sammlung hinzufügen und mit dem Verteilen beginnen</translation>
    </message>
    <message>
        <source>Hashing progress</source>
        <translation>Fortschritt der Prüfsummenberechnung</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Replace the file?</source>
        <translation>Datei ersetzen?</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>Some private trackers ask for their name here, which gives the torrent an identity of its own there.</source>
        <translation>Manche private Tracker verlangen hier ihren Namen; der Torrent erhält damit dort eine eigene Kennung.</translation>
    </message>
    <message>
        <source>e.g. %1</source>
        <translation>z. B. %1</translation>
    </message>
</context>
<context>
    <name>DesktopNotifications</name>
    <message>
        <source>Open Kelvor</source>
        <translation>Kelvor öffnen</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>In der Dateiverwaltung anzeigen</translation>
    </message>
    <message>
        <source>Download Finished</source>
        <translation>Download abgeschlossen</translation>
    </message>
    <message>
        <source>Download Paused: Disk Almost Full</source>
        <translation>Download angehalten: Festplatte fast voll</translation>
    </message>
    <message>
        <source>%1 continues once its disk has room again.</source>
        <translation>%1 wird fortgesetzt, sobald auf seinem Datenträger wieder Platz ist.</translation>
    </message>
</context>
<context>
    <name>DesktopServices</name>
    <message>
        <source>Torrent files (*.torrent)</source>
        <translation>Torrent-Dateien (*.torrent)</translation>
    </message>
</context>
<context>
    <name>DetailSectionSwitch</name>
    <message>
        <source>Transfer details</source>
        <translation>Details der Übertragung</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Peers</source>
        <translation>Gegenstellen</translation>
    </message>
    <message>
        <source>Trackers</source>
        <translation>Tracker</translation>
    </message>
    <message>
        <source>Pieces</source>
        <translation>Stücke</translation>
    </message>
    <message>
        <source>Activity</source>
        <translation>Aktivität</translation>
    </message>
</context>
<context>
    <name>DetailSections</name>
    <message>
        <source>Working</source>
        <translation>Funktioniert</translation>
    </message>
    <message>
        <source>Updating</source>
        <translation>Wird aktualisiert</translation>
    </message>
    <message>
        <source>Not contacted</source>
        <translation>Nicht kontaktiert</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Fehler: %1</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Jetzt</translation>
    </message>
    <message>
        <source>In %1</source>
        <comment>the next announce, in a time from now</comment>
        <translation>In %1</translation>
    </message>
</context>
<context>
    <name>DetailShelf</name>
    <message>
        <source>Show in File Manager</source>
        <translation>In der Dateiverwaltung anzeigen</translation>
    </message>
    <message>
        <source>Peers</source>
        <translation>Gegenstellen</translation>
    </message>
    <message>
        <source>Uploaded</source>
        <translation>Hochgeladen</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation>Verhältnis</translation>
    </message>
    <message>
        <source>Limited</source>
        <translation>Begrenzt</translation>
    </message>
    <message>
        <source>Limits</source>
        <translation>Grenzen</translation>
    </message>
    <message>
        <source>Speed limits of this transfer</source>
        <translation>Geschwindigkeitsgrenzen dieser Übertragung</translation>
    </message>
    <message>
        <source>↓ Download</source>
        <translation>↓ Herunterladen</translation>
    </message>
    <message>
        <source>Download limit of this transfer</source>
        <translation>Download-Grenze dieser Übertragung</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Unbegrenzt</translation>
    </message>
    <message>
        <source>%1 KB/s</source>
        <translation>%1 KB/s</translation>
    </message>
    <message>
        <source>↑ Upload</source>
        <translation>↑ Hochladen</translation>
    </message>
    <message>
        <source>Upload limit of this transfer</source>
        <translation>Upload-Grenze dieser Übertragung</translation>
    </message>
    <message>
        <source>The limits in Preferences still cap all transfers together.</source>
        <translation>Die Grenzen in den Einstellungen gelten weiterhin für alle Übertragungen zusammen.</translation>
    </message>
    <message>
        <source>Download in order</source>
        <translation>Der Reihe nach herunterladen</translation>
    </message>
    <message>
        <source>First and last pieces of each file first, then the rest from the start</source>
        <translation>Zuerst erstes und letztes Stück jeder Datei, dann der Rest von vorn</translation>
    </message>
    <message>
        <source>Download folder</source>
        <translation>Download-Ordner</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Files (%1)</source>
        <translation>Dateien (%1)</translation>
    </message>
    <message>
        <source>Hide files</source>
        <translation>Dateien ausblenden</translation>
    </message>
    <message>
        <source>Show files</source>
        <translation>Dateien anzeigen</translation>
    </message>
    <message>
        <source>Add Tags…</source>
        <translation>Schlagwörter hinzufügen …</translation>
    </message>
    <message>
        <source>Tags: %1</source>
        <translation>Schlagwörter: %1</translation>
    </message>
    <message>
        <source>Add tags</source>
        <translation>Schlagwörter hinzufügen</translation>
    </message>
</context>
<context>
    <name>DiskSpace</name>
    <message>
        <source>Not enough free space · %1</source>
        <translation>Nicht genug freier Speicherplatz · %1</translation>
    </message>
    <message>
        <source>%1 free</source>
        <translation>%1 frei</translation>
    </message>
    <message>
        <source>%1 free · %2 needed</source>
        <translation>%1 frei · %2 benötigt</translation>
    </message>
    <message>
        <source>This download doesn’t fit in the free space of this disk.</source>
        <translation>Dieser Download passt nicht in den freien Speicherplatz dieses Datenträgers.</translation>
    </message>
</context>
<context>
    <name>DownloadAgainDialog</name>
    <message>
        <source>Download “%1” again?</source>
        <translation>„%1“ erneut herunterladen?</translation>
    </message>
    <message>
        <source>Its download folder holds none of its files. If they are on a drive that is not connected, connect it instead. Otherwise Kelvor checks what is in the folder and downloads the rest there.</source>
        <translation>Sein Download-Ordner enthält keine seiner Dateien. Liegen sie auf einem Laufwerk, das nicht angeschlossen ist, schließen Sie es stattdessen an. Andernfalls prüft Kelvor, was im Ordner liegt, und lädt den Rest dorthin herunter.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Download Again</source>
        <translation>Erneut herunterladen</translation>
    </message>
</context>
<context>
    <name>DownloadStatus</name>
    <message numerus="yes">
        <source>%n download(s)</source>
        <translation>
            <numerusform>%n Download</numerusform>
            <numerusform>%n Downloads</numerusform>
        </translation>
    </message>
    <message>
        <source>Kelvor · %1 · %2</source>
        <comment>downloads · rate</comment>
        <translation>Kelvor · %1 · %2</translation>
    </message>
    <message>
        <source>Kelvor, %1, %2</source>
        <comment>downloads, rate</comment>
        <translation>Kelvor, %1, %2</translation>
    </message>
    <message>
        <source>%1 downloading</source>
        <translation>Herunterladen: %1</translation>
    </message>
    <message>
        <source>Finding metadata…</source>
        <translation>Metadaten werden gesucht …</translation>
    </message>
    <message>
        <source>%1 left</source>
        <comment>time left</comment>
        <translation>noch %1</translation>
    </message>
    <message>
        <source>Pause %1</source>
        <translation>%1 pausieren</translation>
    </message>
    <message>
        <source>Pause download</source>
        <translation>Download pausieren</translation>
    </message>
</context>
<context>
    <name>DownloadStatusItem</name>
    <message>
        <source>Open Kelvor</source>
        <translation>Kelvor öffnen</translation>
    </message>
    <message>
        <source>Quit Kelvor</source>
        <translation>Kelvor beenden</translation>
    </message>
    <message>
        <source>Alternative Speed Limits</source>
        <translation>Alternative Geschwindigkeitsgrenzen</translation>
    </message>
</context>
<context>
    <name>DownloadSummary</name>
    <message>
        <source>Downloading transfers</source>
        <translation>Laufende Downloads</translation>
    </message>
    <message>
        <source>Finding metadata…</source>
        <translation>Metadaten werden gesucht …</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Download speed %1</source>
        <translation>Download-Geschwindigkeit %1</translation>
    </message>
    <message>
        <source>Upload speed %1</source>
        <translation>Upload-Geschwindigkeit %1</translation>
    </message>
    <message>
        <source>Open Kelvor</source>
        <translation>Kelvor öffnen</translation>
    </message>
</context>
<context>
    <name>DownloadsPreferences</name>
    <message>
        <source>Downloads</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>Auswählen …</translation>
    </message>
    <message>
        <source>New transfers use this folder. You can choose a different folder when adding a transfer.</source>
        <translation>Neue Übertragungen verwenden diesen Ordner. Beim Hinzufügen einer Übertragung können Sie einen anderen Ordner wählen.</translation>
    </message>
    <message>
        <source>Download at most</source>
        <translation>Höchstens</translation>
    </message>
    <message>
        <source>Download at most a number of transfers at once</source>
        <translation>Höchstens eine Anzahl von Übertragungen gleichzeitig herunterladen</translation>
    </message>
    <message>
        <source>Transfers downloading at once</source>
        <translation>Gleichzeitig herunterladende Übertragungen</translation>
    </message>
    <message>
        <source>transfers at once</source>
        <translation>gleichzeitig laden</translation>
    </message>
    <message>
        <source>Let the next start when one gets no data for</source>
        <translation>Den nächsten starten, wenn einer keine Daten erhält seit</translation>
    </message>
    <message>
        <source>Minutes without data before the next transfer starts, 0 for never</source>
        <translation>Minuten ohne Daten, bevor die nächste Übertragung startet, 0 für nie</translation>
    </message>
    <message>
        <source>minutes (0: never)</source>
        <translation>Minuten (0: nie)</translation>
    </message>
    <message>
        <source>Pause downloads when less than</source>
        <translation>Downloads anhalten, wenn weniger als</translation>
    </message>
    <message>
        <source>Free space in megabytes below which downloads pause, 0 for automatic</source>
        <translation>Freier Speicher in Megabyte, unter dem Downloads anhalten, 0 für automatisch</translation>
    </message>
    <message>
        <source>MB are free on their disk (0: automatic)</source>
        <translation>MB auf ihrem Datenträger frei sind (0: automatisch)</translation>
    </message>
</context>
<context>
    <name>EmptyPlaceholder</name>
    <message>
        <source>Ready for your first transfer</source>
        <translation>Bereit für Ihre erste Übertragung</translation>
    </message>
    <message>
        <source>Drop a torrent file or add a magnet link to begin.</source>
        <translation>Ziehen Sie eine Torrent-Datei hierher oder fügen Sie einen Magnet-Link hinzu.</translation>
    </message>
    <message>
        <source>Add transfer</source>
        <translation>Übertragung hinzufügen</translation>
    </message>
    <message>
        <source>No transfers here</source>
        <translation>Hier sind keine Übertragungen</translation>
    </message>
    <message>
        <source>Try another filter or search term.</source>
        <translation>Versuchen Sie einen anderen Filter oder Suchbegriff.</translation>
    </message>
    <message>
        <source>Show all transfers</source>
        <translation>Alle Übertragungen anzeigen</translation>
    </message>
</context>
<context>
    <name>EngineError</name>
    <message>
        <source>The session storage location must be an absolute path.</source>
        <translation>Der Speicherort der Sitzung muss ein absoluter Pfad sein.</translation>
    </message>
    <message>
        <source>Another Kelvor is already using this session storage.</source>
        <translation>Ein anderes Kelvor verwendet diesen Sitzungsspeicher bereits.</translation>
    </message>
    <message>
        <source>The torrent engine has stopped.</source>
        <translation>Die Torrent-Engine wurde beendet.</translation>
    </message>
    <message>
        <source>Choose an absolute download folder.</source>
        <translation>Wählen Sie einen absoluten Download-Ordner.</translation>
    </message>
    <message>
        <source>Kelvor cannot write to the selected download folder.</source>
        <translation>Kelvor kann nicht in den gewählten Download-Ordner schreiben.</translation>
    </message>
    <message>
        <source>The saved download folder is invalid.</source>
        <translation>Der gespeicherte Download-Ordner ist ungültig.</translation>
    </message>
    <message>
        <source>This torrent is already in your library.</source>
        <translation>Dieser Torrent ist bereits in Ihrer Sammlung.</translation>
    </message>
    <message>
        <source>Paste a valid magnet link beginning with magnet:?.</source>
        <translation>Fügen Sie einen gültigen Magnet-Link ein, der mit magnet:? beginnt.</translation>
    </message>
    <message>
        <source>This magnet link does not contain a valid BitTorrent info hash.</source>
        <translation>Dieser Magnet-Link enthält keinen gültigen BitTorrent-Info-Hash.</translation>
    </message>
    <message>
        <source>The torrent file could not be read.</source>
        <translation>Die Torrent-Datei konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The torrent file is too large (maximum 64 MB).</source>
        <translation>Die Torrent-Datei ist zu groß (höchstens 64 MB).</translation>
    </message>
    <message>
        <source>This transfer is no longer in your library.</source>
        <translation>Diese Übertragung ist nicht mehr in Ihrer Sammlung.</translation>
    </message>
    <message>
        <source>This transfer is unavailable. Remove it and add its torrent again.</source>
        <translation>Diese Übertragung ist nicht verfügbar. Entfernen Sie sie und fügen Sie ihren Torrent erneut hinzu.</translation>
    </message>
    <message>
        <source>The download folder is missing. Connect its drive, then resume the transfer.</source>
        <translation>Der Download-Ordner fehlt. Schließen Sie sein Laufwerk an und setzen Sie die Übertragung dann fort.</translation>
    </message>
    <message>
        <source>The download folder is still missing. Connect its drive; the transfer continues once the folder is back.</source>
        <translation>Der Download-Ordner fehlt noch immer. Schließen Sie sein Laufwerk an; die Übertragung geht weiter, sobald der Ordner wieder da ist.</translation>
    </message>
    <message>
        <source>Speed limits must be between zero and 2,147,483,647 bytes per second.</source>
        <translation>Geschwindigkeitsgrenzen müssen zwischen null und 2.147.483.647 Byte pro Sekunde liegen.</translation>
    </message>
    <message>
        <source>Saving transfer progress timed out. Kelvor will check downloaded files when it next opens.</source>
        <translation>Das Speichern des Fortschritts hat zu lange gedauert. Kelvor prüft die heruntergeladenen Dateien beim nächsten Start.</translation>
    </message>
    <message>
        <source>Enter a numeric peer address and a port between 1 and 65535.</source>
        <translation>Geben Sie eine numerische Adresse der Gegenstelle und einen Port zwischen 1 und 65535 ein.</translation>
    </message>
    <message>
        <source>Wait for the file list before choosing downloads.</source>
        <translation>Warten Sie auf die Dateiliste, bevor Sie Downloads auswählen.</translation>
    </message>
    <message>
        <source>Select at least one file.</source>
        <translation>Wählen Sie mindestens eine Datei aus.</translation>
    </message>
    <message>
        <source>The file list changed. Select the files again.</source>
        <translation>Die Dateiliste hat sich geändert. Wählen Sie die Dateien erneut aus.</translation>
    </message>
    <message>
        <source>All files are already downloaded.</source>
        <translation>Alle Dateien sind bereits heruntergeladen.</translation>
    </message>
    <message>
        <source>Couldn’t confirm the file selection. Try again.</source>
        <translation>Die Dateiauswahl konnte nicht bestätigt werden. Versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Choose a file or folder to share.</source>
        <translation>Wählen Sie eine Datei oder einen Ordner zum Teilen aus.</translation>
    </message>
    <message>
        <source>The file or folder to share could not be found.</source>
        <translation>Die zu teilende Datei oder der Ordner wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Choose a piece size that is a power of two from 16 KiB to 32 MiB.</source>
        <translation>Wählen Sie eine Stückgröße, die eine Zweierpotenz von 16 KiB bis 32 MiB ist.</translation>
    </message>
    <message>
        <source>There are no files to share in this folder.</source>
        <translation>In diesem Ordner gibt es keine Dateien zum Teilen.</translation>
    </message>
    <message>
        <source>The files to share are all empty.</source>
        <translation>Die zu teilenden Dateien sind alle leer.</translation>
    </message>
    <message>
        <source>Torrent creation was cancelled.</source>
        <translation>Die Erstellung des Torrents wurde abgebrochen.</translation>
    </message>
    <message>
        <source>Enter a tracker address starting with http://, https:// or udp://.</source>
        <translation>Geben Sie eine Tracker-Adresse ein, die mit http://, https:// oder udp:// beginnt.</translation>
    </message>
    <message>
        <source>This transfer already uses that tracker.</source>
        <translation>Diese Übertragung verwendet diesen Tracker bereits.</translation>
    </message>
    <message>
        <source>This transfer no longer uses that tracker.</source>
        <translation>Diese Übertragung verwendet diesen Tracker nicht mehr.</translation>
    </message>
    <message>
        <source>This transfer has no trackers.</source>
        <translation>Diese Übertragung hat keine Tracker.</translation>
    </message>
    <message>
        <source>This transfer’s data is already being moved.</source>
        <translation>Die Daten dieser Übertragung werden bereits verschoben.</translation>
    </message>
    <message>
        <source>Choose a folder to move the data to.</source>
        <translation>Wählen Sie einen Ordner, in den die Daten verschoben werden sollen.</translation>
    </message>
    <message>
        <source>Enter a ratio above 0 or a seeding time of 0 minutes or more.</source>
        <translation>Geben Sie ein Verhältnis über 0 oder eine Verteilzeit von 0 Minuten oder mehr ein.</translation>
    </message>
    <message>
        <source>The torrent file could not be read: %1</source>
        <translation>Die Torrent-Datei konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The files could not be read: %1</source>
        <translation>Die Dateien konnten nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The new torrent could not be read back: %1</source>
        <translation>Der neue Torrent konnte nicht wieder eingelesen werden: %1</translation>
    </message>
    <message>
        <source>This transfer already uses %1 trackers, the most Kelvor keeps.</source>
        <translation>Diese Übertragung verwendet bereits %1 Tracker, mehr behält Kelvor nicht.</translation>
    </message>
    <message>
        <source>Couldn’t move the data: “%1” is already in %2. The data stays in its folder.</source>
        <translation>Die Daten konnten nicht verschoben werden: „%1“ ist bereits in %2. Die Daten bleiben in ihrem Ordner.</translation>
    </message>
    <message>
        <source>Couldn’t move the data to %1: %2</source>
        <translation>Die Daten konnten nicht nach %1 verschoben werden: %2</translation>
    </message>
    <message>
        <source>Session settings could not be restored. Default settings are in use.</source>
        <translation>Die Sitzungseinstellungen konnten nicht wiederhergestellt werden. Es gelten die Standardeinstellungen.</translation>
    </message>
    <message>
        <source>The saved transfer list could not be read. Its original copy has been preserved in session storage.</source>
        <translation>Die gespeicherte Liste der Übertragungen konnte nicht gelesen werden. Ihr Original wurde im Sitzungsspeicher aufbewahrt.</translation>
    </message>
    <message>
        <source>Kelvor could not keep a copy of transfers.json, so it left the file unchanged.</source>
        <translation>Kelvor konnte keine Kopie von transfers.json behalten und hat die Datei daher unverändert gelassen.</translation>
    </message>
    <message>
        <source>This transfer could not be restored.</source>
        <translation>Diese Übertragung konnte nicht wiederhergestellt werden.</translation>
    </message>
    <message>
        <source>The saved file selection is invalid.</source>
        <translation>Die gespeicherte Dateiauswahl ist ungültig.</translation>
    </message>
    <message>
        <source>Incoming connections are unavailable: %1</source>
        <translation>Eingehende Verbindungen sind nicht verfügbar: %1</translation>
    </message>
    <message>
        <source>Unable to save transfer progress: %1</source>
        <translation>Der Fortschritt der Übertragungen konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Kelvor saved your changes, but the disk did not confirm them. They may be lost if the computer loses power: %1</source>
        <translation>Kelvor hat Ihre Änderungen gespeichert, aber der Datenträger hat sie nicht bestätigt. Bei einem Stromausfall können sie verloren gehen: %1</translation>
    </message>
    <message>
        <source>The listening port must be between 1 and 65535.</source>
        <translation>Der Port muss zwischen 1 und 65535 liegen.</translation>
    </message>
</context>
<context>
    <name>EngineWorker</name>
    <message>
        <source>Kelvor is still starting. Try again in a moment.</source>
        <translation>Kelvor startet noch. Versuchen Sie es gleich noch einmal.</translation>
    </message>
    <message>
        <source>The torrent engine failed unexpectedly.</source>
        <translation>Die Torrent-Engine ist unerwartet ausgefallen.</translation>
    </message>
    <message>
        <source>The torrent engine could not start.</source>
        <translation>Die Torrent-Engine konnte nicht starten.</translation>
    </message>
</context>
<context>
    <name>EpisodeFilter</name>
    <message>
        <source>“%1” is not an episode range: write a season (2), an episode (1x05), a range (1x01-5) or an open range (2x10-).</source>
        <translation>„%1“ ist kein Episodenbereich: Geben Sie eine Staffel (2), eine Episode (1x05), einen Bereich (1x01-5) oder einen offenen Bereich (2x10-) an.</translation>
    </message>
</context>
<context>
    <name>ErrorAlert</name>
    <message>
        <source>Unable to complete the action</source>
        <translation>Die Aktion konnte nicht abgeschlossen werden</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>FeedFetch</name>
    <message>
        <source>Kelvor fetches only http and https addresses.</source>
        <translation>Kelvor ruft nur http- und https-Adressen ab.</translation>
    </message>
    <message>
        <source>it redirects to “%1”, which is not an http or https address.</source>
        <translation>er leitet auf „%1“ um, was keine http- oder https-Adresse ist.</translation>
    </message>
    <message>
        <source>it is larger than %1.</source>
        <translation>er ist größer als %1.</translation>
    </message>
    <message numerus="yes">
        <source>the server did not answer within %n second(s).</source>
        <translation>
            <numerusform>der Server hat nicht innerhalb von %n Sekunde geantwortet.</numerusform>
            <numerusform>der Server hat nicht innerhalb von %n Sekunden geantwortet.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>it redirects more than %n time(s).</source>
        <translation>
            <numerusform>er leitet mehr als %n Mal um.</numerusform>
            <numerusform>er leitet mehr als %n Mal um.</numerusform>
        </translation>
    </message>
    <message>
        <source>the server answered %1 %2.</source>
        <translation>der Server antwortete %1 %2.</translation>
    </message>
</context>
<context>
    <name>FeedManager</name>
    <message>
        <source>Kelvor is not following any feed: %1 (%2)</source>
        <translation>Kelvor folgt keinem Feed: %1 (%2)</translation>
    </message>
    <message>
        <source>Updating…</source>
        <translation>Wird aktualisiert …</translation>
    </message>
    <message>
        <source>The feed could not be read: %1</source>
        <translation>Der Feed konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Not updated: the feed is turned off</source>
        <translation>Nicht aktualisiert: Der Feed ist ausgeschaltet</translation>
    </message>
    <message>
        <source>Not updated yet</source>
        <translation>Noch nicht aktualisiert</translation>
    </message>
    <message>
        <source>Updated just now</source>
        <translation>Gerade aktualisiert</translation>
    </message>
    <message numerus="yes">
        <source>Updated %n minute(s) ago</source>
        <translation>
            <numerusform>Vor %n Minute aktualisiert</numerusform>
            <numerusform>Vor %n Minuten aktualisiert</numerusform>
        </translation>
    </message>
    <message>
        <source>Kelvor follows feeds at http and https addresses only.</source>
        <translation>Kelvor folgt nur Feeds unter http- und https-Adressen.</translation>
    </message>
    <message>
        <source>Kelvor follows this feed already, as “%1”.</source>
        <translation>Kelvor folgt diesem Feed bereits als „%1“.</translation>
    </message>
    <message numerus="yes">
        <source>%n item(s) pointing at a local file or an address other than http or https left out</source>
        <translation>
            <numerusform>%n Eintrag mit einer lokalen Datei oder einer Adresse außer http oder https ausgelassen</numerusform>
            <numerusform>%n Einträge mit einer lokalen Datei oder einer Adresse außer http oder https ausgelassen</numerusform>
        </translation>
    </message>
    <message>
        <source>only the first %1 items kept</source>
        <translation>nur die ersten %1 Einträge behalten</translation>
    </message>
    <message>
        <source>The torrent file could not be fetched: %1</source>
        <translation>Die Torrent-Datei konnte nicht abgerufen werden: %1</translation>
    </message>
    <message>
        <source>The torrent file could not be kept: %1</source>
        <translation>Die Torrent-Datei konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>“%1” could not be added: %2</source>
        <translation>„%1“ konnte nicht hinzugefügt werden: %2</translation>
    </message>
    <message>
        <source>Kelvor could not save “%1”: %2</source>
        <translation>Kelvor konnte „%1“ nicht speichern: %2</translation>
    </message>
    <message>
        <source>Wait for Kelvor to finish starting.</source>
        <translation>Warten Sie, bis Kelvor gestartet ist.</translation>
    </message>
    <message>
        <source>“%1” was added without its category or tags: %2</source>
        <translation>„%1“ wurde ohne seine Kategorie oder Schlagwörter hinzugefügt: %2</translation>
    </message>
</context>
<context>
    <name>FeedParser</name>
    <message>
        <source>The feed is empty.</source>
        <translation>Der Feed ist leer.</translation>
    </message>
    <message>
        <source>The feed declares entities of its own, which Kelvor does not read.</source>
        <translation>Der Feed deklariert eigene Entitäten, die Kelvor nicht liest.</translation>
    </message>
    <message>
        <source>The feed nests its elements too deeply.</source>
        <translation>Der Feed verschachtelt seine Elemente zu tief.</translation>
    </message>
    <message>
        <source>This is not an RSS or Atom feed.</source>
        <translation>Dies ist kein RSS- oder Atom-Feed.</translation>
    </message>
    <message>
        <source>The feed ends in the middle.</source>
        <translation>Der Feed bricht mittendrin ab.</translation>
    </message>
    <message>
        <source>The feed is not well-formed XML: %1 (line %2).</source>
        <translation>Der Feed ist kein wohlgeformtes XML: %1 (Zeile %2).</translation>
    </message>
</context>
<context>
    <name>FeedSettings</name>
    <message>
        <source>The feeds file cannot be read: %1.</source>
        <translation>Die Feed-Datei kann nicht gelesen werden: %1.</translation>
    </message>
</context>
<context>
    <name>FeedsPresenter</name>
    <message numerus="yes">
        <source>%n seeder(s)</source>
        <translation>
            <numerusform>%n Seeder</numerusform>
            <numerusform>%n Seeder</numerusform>
        </translation>
    </message>
    <message>
        <source>Added</source>
        <translation>Hinzugefügt</translation>
    </message>
    <message>
        <source>Untitled rule</source>
        <translation>Unbenannte Regel</translation>
    </message>
    <message>
        <source>New rule</source>
        <translation>Neue Regel</translation>
    </message>
    <message>
        <source>%1 of %2 articles match</source>
        <translation>%1 von %2 Artikeln passen</translation>
    </message>
    <message>
        <source>The rule could not be saved: Kelvor has not read its feeds yet.</source>
        <translation>Die Regel konnte nicht gespeichert werden: Kelvor hat seine Feeds noch nicht gelesen.</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>The folder of “%1”: %2</source>
        <translation>Der Ordner von „%1“: %2</translation>
    </message>
</context>
<context>
    <name>FeedsWindow</name>
    <message>
        <source>Feeds</source>
        <translation>Feeds</translation>
    </message>
    <message>
        <source>%1 unread</source>
        <translation>%1 ungelesen</translation>
    </message>
    <message>
        <source>No feeds. Add the address of an RSS or Atom feed.</source>
        <translation>Keine Feeds. Fügen Sie die Adresse eines RSS- oder Atom-Feeds hinzu.</translation>
    </message>
    <message>
        <source>Add Feed…</source>
        <translation>Feed hinzufügen …</translation>
    </message>
    <message>
        <source>Refresh All</source>
        <translation>Alle aktualisieren</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Articles</source>
        <translation>Artikel</translation>
    </message>
    <message>
        <source>Download Rules</source>
        <translation>Download-Regeln</translation>
    </message>
    <message>
        <source>Mark All as Read</source>
        <translation>Alle als gelesen markieren</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>No articles</source>
        <translation>Keine Artikel</translation>
    </message>
    <message>
        <source>Choose a feed.</source>
        <translation>Wählen Sie einen Feed.</translation>
    </message>
    <message>
        <source>New Rule</source>
        <translation>Neue Regel</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Must contain:</source>
        <translation>Muss enthalten:</translation>
    </message>
    <message>
        <source>Regular expression</source>
        <translation>Regulärer Ausdruck</translation>
    </message>
    <message>
        <source>Words, * and ?, | between alternatives</source>
        <translation>Wörter, * und ?, | zwischen Alternativen</translation>
    </message>
    <message>
        <source>Must not contain:</source>
        <translation>Darf nicht enthalten:</translation>
    </message>
    <message>
        <source>Use regular expressions</source>
        <translation>Reguläre Ausdrücke verwenden</translation>
    </message>
    <message>
        <source>Episodes:</source>
        <translation>Episoden:</translation>
    </message>
    <message>
        <source>For example 1x01-5;2x01-;</source>
        <translation>Zum Beispiel 1x01-5;2x01-;</translation>
    </message>
    <message>
        <source>Each episode once (smart filter)</source>
        <translation>Jede Episode einmal (intelligenter Filter)</translation>
    </message>
    <message>
        <source>Wait for the best release</source>
        <translation>Auf die beste Veröffentlichung warten</translation>
    </message>
    <message>
        <source>Wait for:</source>
        <translation>Warten:</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>Qualities, best first:</source>
        <translation>Qualitäten, beste zuerst:</translation>
    </message>
    <message>
        <source>2160p, 1080p, 720p</source>
        <translation>2160p, 1080p, 720p</translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation>Ordner:</translation>
    </message>
    <message>
        <source>The default download folder</source>
        <translation>Der Standard-Downloadordner</translation>
    </message>
    <message>
        <source>Category:</source>
        <translation>Kategorie:</translation>
    </message>
    <message>
        <source>Tags:</source>
        <translation>Schlagwörter:</translation>
    </message>
    <message>
        <source>Start paused</source>
        <translation>Angehalten starten</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Aktiviert</translation>
    </message>
    <message>
        <source>Save Rule</source>
        <translation>Regel speichern</translation>
    </message>
    <message>
        <source>Add Feed</source>
        <translation>Feed hinzufügen</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresse:</translation>
    </message>
    <message>
        <source>Optional</source>
        <translation>Optional</translation>
    </message>
    <message>
        <source>Refresh every:</source>
        <translation>Aktualisieren alle:</translation>
    </message>
    <message>
        <source>Refresh every</source>
        <translation>Aktualisieren alle</translation>
    </message>
    <message>
        <source>Feeds:</source>
        <translation>Feeds:</translation>
    </message>
    <message>
        <source>Every feed, or only:</source>
        <translation>Jeder Feed, oder nur:</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>linux, iso</source>
        <translation>linux, iso</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Schlagwörter</translation>
    </message>
</context>
<context>
    <name>FileSelection</name>
    <message>
        <source>%1 of %2 selected</source>
        <translation>%1 von %2 ausgewählt</translation>
    </message>
    <message>
        <source>Download matches in %1</source>
        <translation>Treffer in %1 herunterladen</translation>
    </message>
    <message>
        <source>Download %1</source>
        <translation>%1 herunterladen</translation>
    </message>
    <message>
        <source>Change only matching files in this folder</source>
        <translation>Nur passende Dateien in diesem Ordner ändern</translation>
    </message>
    <message>
        <source>Include or skip this folder and its subfolders</source>
        <translation>Diesen Ordner und seine Unterordner einbeziehen oder überspringen</translation>
    </message>
    <message>
        <source>File selection unavailable</source>
        <translation>Dateiauswahl nicht verfügbar</translation>
    </message>
    <message>
        <source>Include in download</source>
        <translation>In den Download einbeziehen</translation>
    </message>
    <message>
        <source>Collapse %1</source>
        <translation>%1 einklappen</translation>
    </message>
    <message>
        <source>Expand %1</source>
        <translation>%1 ausklappen</translation>
    </message>
    <message>
        <source>Progress of %1</source>
        <translation>Fortschritt von %1</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <comment>bytes done of total</comment>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>Show %1 in File Manager</source>
        <translation>%1 in der Dateiverwaltung anzeigen</translation>
    </message>
    <message>
        <source>Files in %1</source>
        <translation>Dateien in %1</translation>
    </message>
    <message>
        <source>Resume this transfer to fetch its file list.</source>
        <translation>Setzen Sie diese Übertragung fort, um ihre Dateiliste zu laden.</translation>
    </message>
    <message>
        <source>File information is unavailable.</source>
        <translation>Dateiinformationen sind nicht verfügbar.</translation>
    </message>
    <message>
        <source>Waiting for torrent metadata…</source>
        <translation>Warten auf Metadaten des Torrents …</translation>
    </message>
    <message>
        <source>Expand all folders</source>
        <translation>Alle Ordner ausklappen</translation>
    </message>
    <message>
        <source>Collapse all folders</source>
        <translation>Alle Ordner einklappen</translation>
    </message>
    <message>
        <source>Select matches</source>
        <translation>Treffer auswählen</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>Clear matches</source>
        <translation>Treffer abwählen</translation>
    </message>
    <message>
        <source>Clear all</source>
        <translation>Alle abwählen</translation>
    </message>
    <message>
        <source>Select at least one file</source>
        <translation>Mindestens eine Datei auswählen</translation>
    </message>
    <message>
        <source>%1 of %2 selected · %3</source>
        <translation>%1 von %2 ausgewählt · %3</translation>
    </message>
    <message>
        <source>No matching files</source>
        <translation>Keine passenden Dateien</translation>
    </message>
    <message>
        <source>Filter files</source>
        <translation>Dateien filtern</translation>
    </message>
    <message>
        <source>Filter files in this torrent</source>
        <translation>Dateien in diesem Torrent filtern</translation>
    </message>
    <message>
        <source>Clear file filter</source>
        <translation>Dateifilter leeren</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>Übersprungen</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>In der Dateiverwaltung anzeigen</translation>
    </message>
    <message>
        <source>Revert</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Save the selection and keep the current transfer state</source>
        <translation>Auswahl speichern und den aktuellen Zustand der Übertragung beibehalten</translation>
    </message>
    <message>
        <source>Download selected</source>
        <translation>Auswahl herunterladen</translation>
    </message>
</context>
<context>
    <name>Formatting</name>
    <message>
        <source>%1 sec</source>
        <comment>seconds</comment>
        <translation>%1 Sek.</translation>
    </message>
    <message>
        <source>%1 min</source>
        <comment>minutes</comment>
        <translation>%1 Min.</translation>
    </message>
    <message>
        <source>%1 hr %2 min</source>
        <comment>hours and minutes</comment>
        <translation>%1 Std. %2 Min.</translation>
    </message>
    <message numerus="yes">
        <source>%n day(s)</source>
        <translation>
            <numerusform>%n Tag</numerusform>
            <numerusform>%n Tage</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 byte(s)</source>
        <translation>
            <numerusform>%1 Byte</numerusform>
            <numerusform>%1 Byte</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>GeneralPreferences</name>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Notify me when a download finishes</source>
        <translation>Benachrichtigen, wenn ein Download abgeschlossen ist</translation>
    </message>
    <message>
        <source>Keep the computer awake while downloading</source>
        <translation>Rechner während des Herunterladens wach halten</translation>
    </message>
    <message>
        <source>Quit when the window is closed</source>
        <translation>Beenden, wenn das Fenster geschlossen wird</translation>
    </message>
</context>
<context>
    <name>ImportDialog</name>
    <message>
        <source>Import From Another Client</source>
        <translation>Aus anderem Programm importieren</translation>
    </message>
    <message>
        <source>Looking for qBittorrent and Transmission libraries…</source>
        <translation>Sammlungen von qBittorrent und Transmission werden gesucht …</translation>
    </message>
    <message>
        <source>No qBittorrent or Transmission library was found.</source>
        <translation>Es wurde keine Sammlung von qBittorrent oder Transmission gefunden.</translation>
    </message>
    <message>
        <source>Each transfer keeps its folder, file choice, progress and paused state, and needs no check. The other client’s files are not changed.</source>
        <translation>Jede Übertragung behält ihren Ordner, ihre Dateiauswahl, ihren Fortschritt und ihren Pausenzustand und muss nicht geprüft werden. Die Dateien des anderen Programms werden nicht verändert.</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Importing…</source>
        <translation>Wird importiert …</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
</context>
<context>
    <name>Kelvor</name>
    <message>
        <source>Kelvor is already running but did not answer.</source>
        <translation>Kelvor läuft bereits, antwortet aber nicht.</translation>
    </message>
    <message>
        <source>Kelvor runs without its single-instance socket (%1): a later launch cannot hand it links.</source>
        <translation>Kelvor läuft ohne seinen Einzelinstanz-Socket (%1): ein späterer Aufruf kann ihm keine Links übergeben.</translation>
    </message>
    <message>
        <source>Unknown option “%1”.</source>
        <translation>Unbekannte Option „%1“.</translation>
    </message>
    <message>
        <source>Watched Folder</source>
        <translation>Überwachter Ordner</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Close Window</source>
        <translation>Fenster schließen</translation>
    </message>
    <message>
        <source>Your transfers, at a glance</source>
        <translation>Ihre Übertragungen auf einen Blick</translation>
    </message>
    <message>
        <source>%1 downloading · %2 seeding</source>
        <translation>Herunterladen: %1 · Verteilen: %2</translation>
    </message>
    <message>
        <source>Pause all transfers</source>
        <translation>Alle Übertragungen pausieren</translation>
    </message>
    <message>
        <source>Resume all transfers</source>
        <translation>Alle Übertragungen fortsetzen</translation>
    </message>
    <message>
        <source>%1 (Ctrl+I)</source>
        <translation>%1 (Strg+I)</translation>
    </message>
    <message>
        <source>Hide details</source>
        <translation>Details ausblenden</translation>
    </message>
    <message>
        <source>Show details</source>
        <translation>Details anzeigen</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausieren</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>“%1” will be removed from Kelvor. Your downloaded files will stay on disk.</source>
        <translation>„%1“ wird aus Kelvor entfernt. Ihre heruntergeladenen Dateien bleiben auf dem Datenträger.</translation>
    </message>
    <message numerus="yes">
        <source>“%1” will be removed from Kelvor. Remove keeps its %Ln file(s) (%2) on disk; Remove and Delete Files moves them to the trash.</source>
        <translation>
            <numerusform>„%1“ wird aus Kelvor entfernt. „Entfernen“ behält ihre %Ln Datei (%2) auf dem Datenträger; „Entfernen und Dateien löschen“ verschiebt sie in den Papierkorb.</numerusform>
            <numerusform>„%1“ wird aus Kelvor entfernt. „Entfernen“ behält ihre %Ln Dateien (%2) auf dem Datenträger; „Entfernen und Dateien löschen“ verschiebt sie in den Papierkorb.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Menus</name>
    <message>
        <source>Pause Transfer</source>
        <translation>Übertragung pausieren</translation>
    </message>
    <message>
        <source>Resume Transfer</source>
        <translation>Übertragung fortsetzen</translation>
    </message>
    <message>
        <source>Pause All Transfers</source>
        <translation>Alle Übertragungen pausieren</translation>
    </message>
    <message>
        <source>Resume All Transfers</source>
        <translation>Alle Übertragungen fortsetzen</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>In der Dateiverwaltung anzeigen</translation>
    </message>
    <message>
        <source>Verify Downloaded Files</source>
        <translation>Heruntergeladene Dateien prüfen</translation>
    </message>
    <message>
        <source>Remove Transfer…</source>
        <translation>Übertragung entfernen …</translation>
    </message>
</context>
<context>
    <name>NetworkPreferences</name>
    <message>
        <source>the file could not be opened</source>
        <translation>die Datei konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>the file could not be read</source>
        <translation>die Datei konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>the file is too large</source>
        <translation>die Datei ist zu groß</translation>
    </message>
    <message>
        <source>the file is too large once uncompressed</source>
        <translation>die Datei ist entpackt zu groß</translation>
    </message>
    <message>
        <source>the compressed file could not be opened</source>
        <translation>die komprimierte Datei konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>the compressed file is damaged</source>
        <translation>die komprimierte Datei ist beschädigt</translation>
    </message>
    <message>
        <source>the compressed file is cut short</source>
        <translation>die komprimierte Datei ist unvollständig</translation>
    </message>
    <message>
        <source>Kelvor has no network setting named “%1”.</source>
        <translation>Kelvor hat keine Netzwerkeinstellung namens „%1“.</translation>
    </message>
    <message>
        <source>Choose on or off.</source>
        <translation>Wählen Sie an oder aus.</translation>
    </message>
    <message>
        <source>Enter a port between 1 and 65535.</source>
        <translation>Geben Sie einen Port zwischen 1 und 65535 ein.</translation>
    </message>
    <message>
        <source>Enter a number between %1 and %2.</source>
        <translation>Geben Sie eine Zahl zwischen %1 und %2 ein.</translation>
    </message>
    <message>
        <source>Choose one of the offered settings.</source>
        <translation>Wählen Sie eine der angebotenen Einstellungen.</translation>
    </message>
    <message>
        <source>Enter a name without spaces or commas.</source>
        <translation>Geben Sie einen Namen ohne Leerzeichen oder Kommas ein.</translation>
    </message>
    <message>
        <source>This name is too long.</source>
        <translation>Dieser Name ist zu lang.</translation>
    </message>
    <message>
        <source>Choose a file.</source>
        <translation>Wählen Sie eine Datei.</translation>
    </message>
    <message>
        <source>Reading “%1”…</source>
        <translation>„%1“ wird gelesen …</translation>
    </message>
    <message>
        <source>“%1” cannot be used: %2.</source>
        <translation>„%1“ kann nicht verwendet werden: %2.</translation>
    </message>
    <message>
        <source>%1 address ranges banned from “%2”.</source>
        <translation>%1 Adressbereiche aus „%2“ gesperrt.</translation>
    </message>
    <message>
        <source>Lines not understood: %1 (the first is line %2).</source>
        <translation>Nicht verstandene Zeilen: %1 (die erste ist Zeile %2).</translation>
    </message>
    <message>
        <source>No secret store is available, so the proxy password is kept only until Kelvor quits.</source>
        <translation>Es ist kein Passwortspeicher verfügbar, daher wird das Proxy-Passwort nur bis zum Beenden von Kelvor behalten.</translation>
    </message>
    <message>
        <source>Asking the secret store for the proxy password…</source>
        <translation>Das Proxy-Passwort wird beim Passwortspeicher erfragt …</translation>
    </message>
    <message>
        <source>The proxy password is kept in the secret store.</source>
        <translation>Das Proxy-Passwort wird im Passwortspeicher aufbewahrt.</translation>
    </message>
    <message>
        <source>The secret store said: %1</source>
        <translation>Der Passwortspeicher meldete: %1</translation>
    </message>
</context>
<context>
    <name>PeerFlags</name>
    <message>
        <source>outgoing</source>
        <translation>ausgehend</translation>
    </message>
    <message>
        <source>incoming</source>
        <translation>eingehend</translation>
    </message>
    <message>
        <source>encrypted</source>
        <translation>verschlüsselt</translation>
    </message>
    <message>
        <source>seed</source>
        <translation>vollständig</translation>
    </message>
    <message>
        <source>has pieces we want</source>
        <translation>hat gewünschte Teile</translation>
    </message>
    <message>
        <source>choking us</source>
        <translation>blockiert uns</translation>
    </message>
    <message>
        <source>wants our pieces</source>
        <translation>will unsere Teile</translation>
    </message>
    <message>
        <source>choked by us</source>
        <translation>von uns blockiert</translation>
    </message>
    <message>
        <source>snubbed</source>
        <translation>stockend</translation>
    </message>
    <message>
        <source>on parole</source>
        <translation>auf Bewährung</translation>
    </message>
</context>
<context>
    <name>PeersSection</name>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Hochladen</translation>
    </message>
    <message>
        <source>Has</source>
        <translation>Anteil</translation>
    </message>
    <message>
        <source>Peers</source>
        <translation>Gegenstellen</translation>
    </message>
    <message>
        <source>Unknown client</source>
        <translation>Unbekanntes Programm</translation>
    </message>
    <message>
        <source>No peers connected.</source>
        <translation>Keine Gegenstellen verbunden.</translation>
    </message>
    <message>
        <source>Ban This Peer</source>
        <translation>Diese Gegenstelle sperren</translation>
    </message>
    <message>
        <source>Peers refused by the IP filter or a ban: %1</source>
        <translation>Vom IP-Filter oder einer Sperre abgewiesene Gegenstellen: %1</translation>
    </message>
</context>
<context>
    <name>PiecesSection</name>
    <message>
        <source>Pieces</source>
        <translation>Stücke</translation>
    </message>
    <message numerus="yes">
        <source>%n piece(s)</source>
        <translation>
            <numerusform>%n Stück</numerusform>
            <numerusform>%n Stücke</numerusform>
        </translation>
    </message>
    <message>
        <source>The pieces show once the transfer’s metadata is here.</source>
        <translation>Die Stücke werden angezeigt, sobald die Metadaten der Übertragung da sind.</translation>
    </message>
    <message>
        <source>Piece %1 of %2 holds “%3”</source>
        <translation>Stück %1 von %2 enthält „%3“</translation>
    </message>
    <message>
        <source>Pieces %1–%2 of %3 hold “%4”</source>
        <translation>Stücke %1–%2 von %3 enthalten „%4“</translation>
    </message>
    <message>
        <source>“%1” is empty: no piece holds it</source>
        <translation>„%1“ ist leer: kein Stück enthält die Datei</translation>
    </message>
</context>
<context>
    <name>PlatformPaths</name>
    <message>
        <source>Kelvor cannot find your home folder: HOME is not set and the user database names none. Set HOME and start Kelvor again.</source>
        <translation>Kelvor findet Ihren persönlichen Ordner nicht: HOME ist nicht gesetzt und die Benutzerdatenbank nennt keinen. Setzen Sie HOME und starten Sie Kelvor erneut.</translation>
    </message>
</context>
<context>
    <name>Preferences</name>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>Seeding</source>
        <translation>Verteilen</translation>
    </message>
    <message>
        <source>Watch folder</source>
        <translation>Überwachter Ordner</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Geschwindigkeit</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Verbindung</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>Privatsphäre</translation>
    </message>
    <message>
        <source>Preference pages</source>
        <translation>Einstellungsseiten</translation>
    </message>
</context>
<context>
    <name>PrivacyPreferences</name>
    <message>
        <source>Privacy</source>
        <translation>Privatsphäre</translation>
    </message>
    <message>
        <source>Finding peers</source>
        <translation>Gegenstellen finden</translation>
    </message>
    <message>
        <source>Find peers in the distributed hash table (DHT)</source>
        <translation>Gegenstellen in der verteilten Hashtabelle (DHT) finden</translation>
    </message>
    <message>
        <source>Find peers on the local network</source>
        <translation>Gegenstellen im lokalen Netzwerk finden</translation>
    </message>
    <message>
        <source>Exchange peers with other peers (PeX)</source>
        <translation>Gegenstellen mit anderen Gegenstellen austauschen (PeX)</translation>
    </message>
    <message>
        <source>Private torrents use none of these, whatever is chosen here.</source>
        <translation>Private Torrents nutzen nichts davon, gleich was hier gewählt ist.</translation>
    </message>
    <message>
        <source>Encryption</source>
        <translation>Verschlüsselung</translation>
    </message>
    <message>
        <source>Prefer encrypted connections</source>
        <translation>Verschlüsselte Verbindungen bevorzugen</translation>
    </message>
    <message>
        <source>Require encryption</source>
        <translation>Verschlüsselung verlangen</translation>
    </message>
    <message>
        <source>Allow plain connections</source>
        <translation>Unverschlüsselte Verbindungen erlauben</translation>
    </message>
    <message>
        <source>With encryption required, peers that only speak plain are refused.</source>
        <translation>Wird Verschlüsselung verlangt, werden Gegenstellen ohne Verschlüsselung abgewiesen.</translation>
    </message>
    <message>
        <source>IP filter</source>
        <translation>IP-Filter</translation>
    </message>
    <message>
        <source>Choose an IP filter file</source>
        <translation>IP-Filterdatei auswählen</translation>
    </message>
    <message>
        <source>Use this filter</source>
        <translation>Diesen Filter verwenden</translation>
    </message>
    <message>
        <source>No filter</source>
        <translation>Kein Filter</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>Auswählen …</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Stop using the IP filter</source>
        <translation>IP-Filter nicht mehr verwenden</translation>
    </message>
    <message>
        <source>Apply the filter to trackers too</source>
        <translation>Filter auch auf Tracker anwenden</translation>
    </message>
    <message>
        <source>Peers in the filter’s address ranges are refused. eMule (.dat), PeerGuardian (.p2p) and plain address or CIDR lines are read, also gzip-compressed.</source>
        <translation>Gegenstellen in den Adressbereichen des Filters werden abgewiesen. Gelesen werden eMule (.dat), PeerGuardian (.p2p) und einfache Adress- oder CIDR-Zeilen, auch gzip-komprimiert.</translation>
    </message>
    <message>
        <source>Anonymous mode</source>
        <translation>Anonymer Modus</translation>
    </message>
    <message>
        <source>Tell peers and trackers as little as possible about this client</source>
        <translation>Gegenstellen und Trackern so wenig wie möglich über dieses Programm mitteilen</translation>
    </message>
    <message>
        <source>Kelvor then sends no client name or version, and no local address to trackers.</source>
        <translation>Kelvor sendet dann keinen Programmnamen und keine Version und den Trackern keine lokale Adresse.</translation>
    </message>
</context>
<context>
    <name>ProxyReachability</name>
    <message>
        <source>no answer within %1 seconds</source>
        <translation>keine Antwort innerhalb von %1 Sekunden</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Unknown option “%1”.</source>
        <translation>Unbekannte Option „%1“.</translation>
    </message>
    <message>
        <source>“%1” needs a value.</source>
        <translation>„%1“ braucht einen Wert.</translation>
    </message>
    <message>
        <source>The piece size must be a power of two from 16 to 32768 KiB.</source>
        <translation>Die Stückgröße muss eine Zweierpotenz von 16 bis 32768 KiB sein.</translation>
    </message>
    <message>
        <source>The kind must be hybrid, v1 or v2.</source>
        <translation>Die Art muss hybrid, v1 oder v2 sein.</translation>
    </message>
    <message>
        <source>“%1” is not a tracker address. Use http://, https:// or udp:// addresses, one per line.</source>
        <translation>„%1“ ist keine Tracker-Adresse. Verwenden Sie Adressen mit http://, https:// oder udp://, eine pro Zeile.</translation>
    </message>
    <message>
        <source>“%1” is not a web seed address. Use http:// or https:// addresses, one per line.</source>
        <translation>„%1“ ist keine Web-Seed-Adresse. Verwenden Sie Adressen mit http:// oder https://, eine pro Zeile.</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>%1 MiB</source>
        <translation>%1 MiB</translation>
    </message>
    <message>
        <source>%1 KiB</source>
        <translation>%1 KiB</translation>
    </message>
    <message>
        <source>Kelvor picks the smallest size from 16 KiB that keeps the torrent at 2,048 pieces or fewer, at most 16 MiB.</source>
        <translation>Kelvor wählt die kleinste Größe ab 16 KiB, mit der der Torrent höchstens 2.048 Stücke hat, aber nicht mehr als 16 MiB.</translation>
    </message>
    <message>
        <source>Automatic: %1 pieces for %2. </source>
        <translation>Automatisch: Stücke zu %1 für %2. </translation>
    </message>
    <message>
        <source>kelvor-console --create PATH [options]
  --tracker URL[,URL…]  one tier of trackers; repeat for further tiers
  --web-seed URL        a web seed; may be repeated
  --comment TEXT
  --source TEXT         the info dictionary&apos;s source entry (asked for by some private trackers)
  --private
  --piece-size KIB      16 to 32768, a power of two (default: automatic)
  --kind hybrid|v1|v2   default hybrid
  --include-hidden      also hidden and temporary files
  --output FILE         default: PATH&apos;s name with .torrent, beside PATH
  --force               replace an existing file at --output
  --no-add              only save the torrent; do not seed it</source>
        <translation>kelvor-console --create PFAD [Optionen]
  --tracker URL[,URL…]  eine Stufe von Trackern; für weitere Stufen wiederholen
  --web-seed URL        ein Web-Seed; darf wiederholt werden
  --comment TEXT
  --source TEXT         der Quelleneintrag des Info-Verzeichnisses (von manchen privaten Trackern verlangt)
  --private
  --piece-size KIB      16 bis 32768, eine Zweierpotenz (Vorgabe: automatisch)
  --kind hybrid|v1|v2   Vorgabe: hybrid
  --include-hidden      auch versteckte und temporäre Dateien
  --output DATEI        Vorgabe: Name von PFAD mit .torrent, neben PFAD
  --force               eine vorhandene Datei bei --output ersetzen
  --no-add              den Torrent nur speichern, nicht verteilen</translation>
    </message>
    <message>
        <source>“%1” exists already. Pass --force to replace it, or choose another --output.</source>
        <translation>„%1“ ist bereits vorhanden. Geben Sie --force an, um sie zu ersetzen, oder wählen Sie ein anderes --output.</translation>
    </message>
    <message>
        <source>Choose a file name for the torrent, not a folder.</source>
        <translation>Wählen Sie einen Dateinamen für den Torrent, keinen Ordner.</translation>
    </message>
    <message>
        <source>The torrent would replace the file you share. Choose another place to save it.</source>
        <translation>Der Torrent würde die Datei ersetzen, die Sie teilen. Wählen Sie einen anderen Speicherort.</translation>
    </message>
    <message>
        <source>The torrent would be saved inside the folder you share. Choose a place outside it.</source>
        <translation>Der Torrent würde im Ordner gespeichert, den Sie teilen. Wählen Sie einen Ort außerhalb davon.</translation>
    </message>
    <message numerus="yes">
        <source>%n symbolic link(s)</source>
        <translation>
            <numerusform>%n symbolische Verknüpfung</numerusform>
            <numerusform>%n symbolische Verknüpfungen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n special file(s)</source>
        <translation>
            <numerusform>%n Spezialdatei</numerusform>
            <numerusform>%n Spezialdateien</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n folder(s) mounted inside themselves</source>
        <translation>
            <numerusform>%n in sich selbst eingehängter Ordner</numerusform>
            <numerusform>%n in sich selbst eingehängte Ordner</numerusform>
        </translation>
    </message>
    <message>
        <source>Left out %1.</source>
        <translation>Ausgelassen: %1.</translation>
    </message>
    <message>
        <source>“%1” is neither a magnet link nor a torrent file.</source>
        <translation>„%1“ ist weder ein Magnet-Link noch eine Torrent-Datei.</translation>
    </message>
    <message>
        <source>--import needs a client (qbittorrent, transmission) or a folder.</source>
        <translation>--import braucht ein Programm (qbittorrent, transmission) oder einen Ordner.</translation>
    </message>
    <message>
        <source>An empty argument is neither a magnet link nor a torrent file.</source>
        <translation>Ein leeres Argument ist weder ein Magnet-Link noch eine Torrent-Datei.</translation>
    </message>
    <message>
        <source>--create makes a torrent; add “%1” in another run.</source>
        <translation>--create erstellt einen Torrent; fügen Sie „%1“ in einem anderen Aufruf hinzu.</translation>
    </message>
</context>
<context>
    <name>RemoteEndpoint</name>
    <message>
        <source>Name the server, e.g. http://nas.local:9091/transmission/rpc.</source>
        <translation>Nennen Sie den Server, z. B. http://nas.local:9091/transmission/rpc.</translation>
    </message>
    <message>
        <source>“%1” is not a server address (http://HOST:PORT/PATH).</source>
        <translation>„%1“ ist keine Serveradresse (http://HOST:PORT/PFAD).</translation>
    </message>
    <message>
        <source>A server is reached over http or https, not “%1”.</source>
        <translation>Ein Server wird über http oder https erreicht, nicht über „%1“.</translation>
    </message>
    <message>
        <source>Give the user name with --user, not in the address; the password is asked for.</source>
        <translation>Geben Sie den Benutzernamen mit --user an, nicht in der Adresse; das Passwort wird erfragt.</translation>
    </message>
    <message>
        <source>A server address has no “?” or “#” part.</source>
        <translation>Eine Serveradresse hat keinen Teil mit „?“ oder „#“.</translation>
    </message>
</context>
<context>
    <name>RemoteSession</name>
    <message>
        <source>Connecting to %1…</source>
        <translation>Verbindung mit %1 wird hergestellt …</translation>
    </message>
    <message>
        <source>Connected to %1</source>
        <translation>Verbunden mit %1</translation>
    </message>
    <message>
        <source>Reconnecting to %1… (next try in %2 s)</source>
        <translation>Erneute Verbindung mit %1 … (nächster Versuch in %2 s)</translation>
    </message>
    <message>
        <source>Not connected to %1, so nothing was changed. Try again once it is back.</source>
        <translation>Nicht mit %1 verbunden, daher wurde nichts geändert. Versuchen Sie es erneut, sobald der Server wieder erreichbar ist.</translation>
    </message>
    <message>
        <source>%1 refused it: %2</source>
        <translation>%1 hat abgelehnt: %2</translation>
    </message>
    <message>
        <source>%1 (version %2) cannot download a transfer in order.</source>
        <translation>%1 (Version %2) kann eine Übertragung nicht der Reihe nach herunterladen.</translation>
    </message>
    <message>
        <source>%1 (version %2) keeps no tags for its transfers.</source>
        <translation>%1 (Version %2) speichert keine Schlagwörter für seine Übertragungen.</translation>
    </message>
</context>
<context>
    <name>RemovalDialog</name>
    <message>
        <source>Remove transfer?</source>
        <translation>Übertragung entfernen?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Remove transfers?</source>
        <translation>Übertragungen entfernen?</translation>
    </message>
    <message>
        <source>Remove and Delete Files</source>
        <translation>Entfernen und Dateien löschen</translation>
    </message>
</context>
<context>
    <name>RpcTransport</name>
    <message>
        <source>The server at %1 showed no certificate.</source>
        <translation>Der Server unter %1 hat kein Zertifikat vorgelegt.</translation>
    </message>
    <message>
        <source>The certificate of %1 has changed, so Kelvor did not connect: it is now %2, but %3 was trusted before. If the server&apos;s certificate was replaced on purpose, forget the old one and connect again.</source>
        <translation>Das Zertifikat von %1 hat sich geändert, daher hat Kelvor keine Verbindung hergestellt: Es ist jetzt %2, vertraut wurde bisher %3. Wurde das Zertifikat des Servers absichtlich ersetzt, vergessen Sie das alte und verbinden Sie sich erneut.</translation>
    </message>
    <message>
        <source>The server at %1 asks for a user name and password.</source>
        <translation>Der Server unter %1 verlangt einen Benutzernamen und ein Passwort.</translation>
    </message>
    <message>
        <source>The server at %1 refused the user name or password of %2.</source>
        <translation>Der Server unter %1 hat den Benutzernamen oder das Passwort von %2 abgelehnt.</translation>
    </message>
    <message>
        <source>%1 did not answer in time.</source>
        <translation>%1 hat nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>Couldn’t reach %1: %2</source>
        <translation>%1 ist nicht erreichbar: %2</translation>
    </message>
    <message>
        <source>The server at %1 answered “%2 %3”.</source>
        <translation>Der Server unter %1 hat mit „%2 %3“ geantwortet.</translation>
    </message>
    <message>
        <source>The server at %1 does not speak the Transmission protocol at %2.</source>
        <translation>Der Server unter %1 spricht unter %2 nicht das Transmission-Protokoll.</translation>
    </message>
    <message>
        <source>The server at %1 refused the request.</source>
        <translation>Der Server unter %1 hat die Anfrage abgelehnt.</translation>
    </message>
</context>
<context>
    <name>SearchBar</name>
    <message>
        <source>Search transfers</source>
        <translation>Übertragungen durchsuchen</translation>
    </message>
    <message>
        <source>Search transfer names</source>
        <translation>Namen der Übertragungen durchsuchen</translation>
    </message>
    <message>
        <source>Clear search</source>
        <translation>Suche leeren</translation>
    </message>
</context>
<context>
    <name>SeedingPreferences</name>
    <message>
        <source>Seeding</source>
        <translation>Verteilen</translation>
    </message>
    <message>
        <source>Stop seeding</source>
        <translation>Verteilen beenden</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Nie</translation>
    </message>
    <message>
        <source>At a ratio of</source>
        <translation>Bei einem Verhältnis von</translation>
    </message>
    <message>
        <source>After seeding for</source>
        <translation>Nach einer Verteilzeit von</translation>
    </message>
    <message>
        <source>Seeding ratio</source>
        <translation>Verteilverhältnis</translation>
    </message>
    <message>
        <source>Seeding hours</source>
        <translation>Verteilstunden</translation>
    </message>
    <message>
        <source>A transfer that reaches this goal is paused. Resume it to seed on.</source>
        <translation>Eine Übertragung, die dieses Ziel erreicht, wird pausiert. Setzen Sie sie fort, um weiter zu verteilen.</translation>
    </message>
</context>
<context>
    <name>SelectionTexts</name>
    <message numerus="yes">
        <source>%n transfer(s) selected</source>
        <translation>
            <numerusform>%n Übertragung ausgewählt</numerusform>
            <numerusform>%n Übertragungen ausgewählt</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 · ↓ %2 · ↑ %3</source>
        <translation>%1 · ↓ %2 · ↑ %3</translation>
    </message>
    <message numerus="yes">
        <source>%n transfer(s) will be removed from Kelvor. Your downloaded files will stay on disk.</source>
        <translation>
            <numerusform>%n Übertragung wird aus Kelvor entfernt. Ihre heruntergeladenen Dateien bleiben erhalten.</numerusform>
            <numerusform>%n Übertragungen werden aus Kelvor entfernt. Ihre heruntergeladenen Dateien bleiben erhalten.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Move the data of %n transfer(s) (%1) to “%2”?</source>
        <translation>
            <numerusform>Die Daten von %n Übertragung (%1) nach „%2“ verschieben?</numerusform>
            <numerusform>Die Daten von %n Übertragungen (%1) nach „%2“ verschieben?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Serve</name>
    <message>
        <source>Cannot read the certificate or the key file.</source>
        <translation>Das Zertifikat oder die Schlüsseldatei kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The certificate or the key is not in PEM form (or the key is not RSA or EC).</source>
        <translation>Das Zertifikat oder der Schlüssel ist nicht im PEM-Format (oder der Schlüssel ist weder RSA noch EC).</translation>
    </message>
    <message>
        <source>TLS is not available: Qt found no TLS library.</source>
        <translation>TLS ist nicht verfügbar: Qt hat keine TLS-Bibliothek gefunden.</translation>
    </message>
    <message>
        <source>Cannot listen on %1 port %2: %3</source>
        <translation>Auf %1 Port %2 kann nicht gelauscht werden: %3</translation>
    </message>
    <message>
        <source>The port must be a number from 1 to 65535.</source>
        <translation>Der Port muss eine Zahl von 1 bis 65535 sein.</translation>
    </message>
    <message>
        <source>The path must start with &quot;/&quot;, for example /transmission/rpc.</source>
        <translation>Der Pfad muss mit &quot;/&quot; beginnen, zum Beispiel /transmission/rpc.</translation>
    </message>
    <message>
        <source>The address &quot;%1&quot; is not an IP address of this machine.</source>
        <translation>Die Adresse &quot;%1&quot; ist keine IP-Adresse dieses Rechners.</translation>
    </message>
    <message>
        <source>A user name needs a password and a password a user name: run kelvor-console --set-password.</source>
        <translation>Ein Benutzername braucht ein Passwort und ein Passwort einen Benutzernamen: Führe kelvor-console --set-password aus.</translation>
    </message>
    <message>
        <source>The stored password hash is damaged: run kelvor-console --set-password again.</source>
        <translation>Der gespeicherte Passwort-Hash ist beschädigt: Führe kelvor-console --set-password erneut aus.</translation>
    </message>
    <message>
        <source>Serving on %1 reaches other machines, so it needs a user name and password: run kelvor-console --set-password first.</source>
        <translation>Über %1 erreichen andere Rechner Kelvor, daher braucht es Benutzername und Passwort: Führe zuerst kelvor-console --set-password aus.</translation>
    </message>
    <message>
        <source>TLS needs both a certificate file and a key file.</source>
        <translation>TLS braucht eine Zertifikatsdatei und eine Schlüsseldatei.</translation>
    </message>
    <message>
        <source>Cannot read %1.</source>
        <translation>%1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; in allowedAddresses is neither an address nor a range like 192.168.1.0/24.</source>
        <translation>&quot;%1&quot; in allowedAddresses ist weder eine Adresse noch ein Bereich wie 192.168.1.0/24.</translation>
    </message>
    <message>
        <source>maxConnections must be at least 1.</source>
        <translation>maxConnections muss mindestens 1 sein.</translation>
    </message>
    <message>
        <source>idleSeconds and requestSeconds must be at least 1.</source>
        <translation>idleSeconds und requestSeconds müssen mindestens 1 sein.</translation>
    </message>
</context>
<context>
    <name>ShortcutMenuItem</name>
    <message>
        <source>Ctrl</source>
        <comment>keyboard key</comment>
        <translation>Strg</translation>
    </message>
    <message>
        <source>Shift</source>
        <comment>keyboard key</comment>
        <translation>Umschalt</translation>
    </message>
</context>
<context>
    <name>Sidebar</name>
    <message>
        <source>Sidebar</source>
        <translation>Seitenleiste</translation>
    </message>
    <message>
        <source>All Transfers</source>
        <translation>Alle Übertragungen</translation>
    </message>
    <message>
        <source>Needs Attention</source>
        <translation>Braucht Aufmerksamkeit</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Kategorien</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Schlagwörter</translation>
    </message>
    <message>
        <source>Trackers</source>
        <translation>Tracker</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>no folder for it belongs to this user alone</source>
        <translation>kein Ordner dafür gehört allein diesem Benutzer</translation>
    </message>
</context>
<context>
    <name>SleepInhibitor</name>
    <message>
        <source>Transfers are downloading</source>
        <translation>Übertragungen werden heruntergeladen</translation>
    </message>
</context>
<context>
    <name>SpeedLimitEditor</name>
    <message>
        <source>Limit</source>
        <translation>Grenze</translation>
    </message>
</context>
<context>
    <name>SpeedLimits</name>
    <message>
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Hochladen</translation>
    </message>
    <message>
        <source>Limit download speed</source>
        <translation>Download-Geschwindigkeit begrenzen</translation>
    </message>
    <message>
        <source>Limit upload speed</source>
        <translation>Upload-Geschwindigkeit begrenzen</translation>
    </message>
    <message>
        <source>Download speed limit</source>
        <translation>Download-Geschwindigkeitsgrenze</translation>
    </message>
    <message>
        <source>Upload speed limit</source>
        <translation>Upload-Geschwindigkeitsgrenze</translation>
    </message>
    <message>
        <source>Download speed unit</source>
        <translation>Einheit der Download-Geschwindigkeit</translation>
    </message>
    <message>
        <source>Upload speed unit</source>
        <translation>Einheit der Upload-Geschwindigkeit</translation>
    </message>
    <message>
        <source>Enter a limit between 1 B/s and 2,147 MB/s.</source>
        <translation>Geben Sie eine Grenze zwischen 1 B/s und 2.147 MB/s ein.</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Unbegrenzt</translation>
    </message>
    <message>
        <source>Maximum %1</source>
        <translation>Höchstens %1</translation>
    </message>
    <message>
        <source>Speed limits</source>
        <translation>Geschwindigkeitsgrenzen</translation>
    </message>
    <message>
        <source>Applies across all transfers.</source>
        <translation>Gilt für alle Übertragungen zusammen.</translation>
    </message>
    <message>
        <source>Available when Kelvor finishes starting.</source>
        <translation>Verfügbar, sobald Kelvor gestartet ist.</translation>
    </message>
    <message>
        <source>Normal limits in force.</source>
        <translation>Die normalen Grenzen gelten.</translation>
    </message>
    <message>
        <source>Alternative limits in force until %1, as scheduled.</source>
        <translation>Die alternativen Grenzen gelten laut Zeitplan bis %1.</translation>
    </message>
    <message>
        <source>Alternative limits in force, switched on by hand.</source>
        <translation>Die alternativen Grenzen gelten, von Hand eingeschaltet.</translation>
    </message>
</context>
<context>
    <name>SpeedLimitsView</name>
    <message>
        <source>Disable limits</source>
        <translation>Grenzen ausschalten</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
</context>
<context>
    <name>SpeedPreferences</name>
    <message>
        <source>Speed</source>
        <translation>Geschwindigkeit</translation>
    </message>
    <message>
        <source>Alternative limits</source>
        <translation>Alternative Grenzen</translation>
    </message>
    <message>
        <source>Use the alternative limits now</source>
        <translation>Alternative Grenzen jetzt verwenden</translation>
    </message>
    <message>
        <source>Download (KB/s, 0 for no limit)</source>
        <translation>Herunterladen (KB/s, 0 für unbegrenzt)</translation>
    </message>
    <message>
        <source>Alternative download limit</source>
        <translation>Alternative Download-Grenze</translation>
    </message>
    <message>
        <source>Upload (KB/s, 0 for no limit)</source>
        <translation>Hochladen (KB/s, 0 für unbegrenzt)</translation>
    </message>
    <message>
        <source>Alternative upload limit</source>
        <translation>Alternative Upload-Grenze</translation>
    </message>
    <message>
        <source>Switch to them on a schedule</source>
        <translation>Nach Zeitplan umschalten</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>Start of the alternative limits</source>
        <translation>Beginn der alternativen Grenzen</translation>
    </message>
    <message>
        <source>to</source>
        <translation>bis</translation>
    </message>
    <message>
        <source>End of the alternative limits</source>
        <translation>Ende der alternativen Grenzen</translation>
    </message>
    <message>
        <source>At the start of the time range the alternative limits come on, at its end they go off; in between the tortoise in the status bar switches them by hand.</source>
        <translation>Zu Beginn des Zeitraums werden die alternativen Grenzen eingeschaltet, an seinem Ende ausgeschaltet; dazwischen schaltet die Schildkröte in der Statusleiste sie von Hand.</translation>
    </message>
</context>
<context>
    <name>StartingPlaceholder</name>
    <message>
        <source>Try again</source>
        <translation>Erneut versuchen</translation>
    </message>
</context>
<context>
    <name>StatusBar</name>
    <message>
        <source>Starting</source>
        <translation>Startet</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Verbindet</translation>
    </message>
    <message>
        <source>Starting the torrent engine</source>
        <translation>Die Torrent-Engine wird gestartet</translation>
    </message>
    <message numerus="yes">
        <source>%n transfer(s)</source>
        <translation>
            <numerusform>%n Übertragung</numerusform>
            <numerusform>%n Übertragungen</numerusform>
        </translation>
    </message>
    <message>
        <source>Speed limits</source>
        <translation>Geschwindigkeitsgrenzen</translation>
    </message>
    <message>
        <source>↓ %1 · ↑ %2</source>
        <translation>↓ %1 · ↑ %2</translation>
    </message>
    <message>
        <source>Speed limits. Download %1. Upload %2</source>
        <translation>Geschwindigkeitsgrenzen. Download %1. Upload %2</translation>
    </message>
    <message>
        <source>Set download and upload speed limits</source>
        <translation>Grenzen für Download- und Upload-Geschwindigkeit festlegen</translation>
    </message>
    <message>
        <source>Download speed %1</source>
        <translation>Download-Geschwindigkeit %1</translation>
    </message>
    <message>
        <source>Upload speed %1</source>
        <translation>Upload-Geschwindigkeit %1</translation>
    </message>
    <message>
        <source>Restoring %1 of %2…</source>
        <comment>transfers restored so far, of all</comment>
        <translation>%1 von %2 werden wiederhergestellt …</translation>
    </message>
    <message>
        <source>Alternative limits on</source>
        <translation>Alternative Grenzen an</translation>
    </message>
    <message>
        <source>Alternative limits off</source>
        <translation>Alternative Grenzen aus</translation>
    </message>
    <message>
        <source>The network interface %1 is gone; Kelvor waits for it.</source>
        <translation>Die Netzwerkschnittstelle %1 ist verschwunden; Kelvor wartet auf sie.</translation>
    </message>
    <message>
        <source>Port %1 cannot be used: %2. Kelvor tries again at the next start.</source>
        <translation>Port %1 kann nicht verwendet werden: %2. Kelvor versucht es beim nächsten Start erneut.</translation>
    </message>
    <message>
        <source>Kelvor cannot listen for incoming connections: %1</source>
        <translation>Kelvor kann keine eingehenden Verbindungen annehmen: %1</translation>
    </message>
    <message>
        <source>Listening on port %1</source>
        <translation>Empfängt auf Port %1</translation>
    </message>
    <message>
        <source>Click to dismiss.</source>
        <translation>Zum Ausblenden klicken.</translation>
    </message>
    <message>
        <source>The proxy %1 cannot be reached (%2); nothing goes around it.</source>
        <translation>Der Proxy %1 ist nicht erreichbar (%2); an ihm vorbei wird nichts gesendet.</translation>
    </message>
    <message>
        <source>The proxy %1 cannot be reached (%2); connections through it fail.</source>
        <translation>Der Proxy %1 ist nicht erreichbar (%2); Verbindungen über ihn schlagen fehl.</translation>
    </message>
</context>
<context>
    <name>TagDialog</name>
    <message numerus="yes">
        <source>Add Tags to %n Transfers</source>
        <translation>
            <numerusform>Schlagwörter zu %n Übertragung hinzufügen</numerusform>
            <numerusform>Schlagwörter zu %n Übertragungen hinzufügen</numerusform>
        </translation>
    </message>
    <message>
        <source>Add Tags</source>
        <translation>Schlagwörter hinzufügen</translation>
    </message>
    <message>
        <source>linux, iso</source>
        <translation>linux, iso</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Schlagwörter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
</context>
<context>
    <name>TorrentStore</name>
    <message>
        <source>Couldn’t start Kelvor</source>
        <translation>Kelvor konnte nicht starten</translation>
    </message>
    <message>
        <source>Enter a speed between 1 B/s and 2.14 GB/s.</source>
        <translation>Geben Sie eine Geschwindigkeit zwischen 1 B/s und 2,14 GB/s ein.</translation>
    </message>
    <message>
        <source>Starting Kelvor…</source>
        <translation>Kelvor wird gestartet …</translation>
    </message>
    <message>
        <source>Engine unavailable</source>
        <translation>Engine nicht verfügbar</translation>
    </message>
    <message>
        <source>Ready for a new arrival</source>
        <translation>Bereit für einen Neuzugang</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>Verbindung wird hergestellt …</translation>
    </message>
    <message>
        <source>Transfers paused</source>
        <translation>Übertragungen pausiert</translation>
    </message>
    <message>
        <source>Saving transfers…</source>
        <translation>Übertragungen werden gespeichert …</translation>
    </message>
    <message>
        <source>Something went wrong. Try again.</source>
        <translation>Etwas ist schiefgegangen. Versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Wait for Kelvor to finish starting.</source>
        <translation>Warten Sie, bis Kelvor gestartet ist.</translation>
    </message>
    <message>
        <source>Choose a folder for this transfer.</source>
        <translation>Wählen Sie einen Ordner für diese Übertragung.</translation>
    </message>
    <message>
        <source>The download folder is unavailable or isn’t writable. Choose another folder.</source>
        <translation>Der Download-Ordner ist nicht verfügbar oder nicht beschreibbar. Wählen Sie einen anderen Ordner.</translation>
    </message>
    <message>
        <source>Apply or revert the file selection for “%1” before resuming all transfers.</source>
        <translation>Wenden Sie die Dateiauswahl für „%1“ an oder setzen Sie sie zurück, bevor Sie alle Übertragungen fortsetzen.</translation>
    </message>
    <message>
        <source>Move Here</source>
        <translation>Hierher verschieben</translation>
    </message>
    <message>
        <source>Move Data</source>
        <translation>Daten verschieben</translation>
    </message>
    <message>
        <source>Choose torrent</source>
        <translation>Torrent auswählen</translation>
    </message>
    <message>
        <source>Choose folder</source>
        <translation>Ordner auswählen</translation>
    </message>
    <message>
        <source>The transfer was removed, but “%1” couldn’t be moved to the trash. It is still on disk.</source>
        <translation>Die Übertragung wurde entfernt, aber „%1“ konnte nicht in den Papierkorb verschoben werden. Es liegt weiter auf dem Datenträger.</translation>
    </message>
    <message>
        <source>It is not a torrent file.</source>
        <translation>Es ist keine Torrent-Datei.</translation>
    </message>
    <message>
        <source>Use This Folder</source>
        <translation>Diesen Ordner verwenden</translation>
    </message>
    <message>
        <source>The Data Is Already There</source>
        <translation>Die Daten sind schon da</translation>
    </message>
</context>
<context>
    <name>TrackersSection</name>
    <message>
        <source>Tracker</source>
        <translation>Tracker</translation>
    </message>
    <message>
        <source>Tier</source>
        <translation>Stufe</translation>
    </message>
    <message>
        <source>Seeds / peers</source>
        <translation>Seeds / Peers</translation>
    </message>
    <message>
        <source>Next announce</source>
        <translation>Nächste Meldung</translation>
    </message>
    <message>
        <source>Trackers</source>
        <translation>Tracker</translation>
    </message>
    <message>
        <source>Remove tracker</source>
        <translation>Tracker entfernen</translation>
    </message>
    <message>
        <source>Remove tracker %1</source>
        <translation>Tracker %1 entfernen</translation>
    </message>
    <message>
        <source>No trackers. Add one to find peers beyond DHT.</source>
        <translation>Keine Tracker. Fügen Sie einen hinzu, um Gegenstellen über DHT hinaus zu finden.</translation>
    </message>
    <message>
        <source>Tracker address</source>
        <translation>Tracker-Adresse</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Announce now</source>
        <translation>Jetzt melden</translation>
    </message>
    <message>
        <source>e.g. %1</source>
        <translation>z. B. %1</translation>
    </message>
</context>
<context>
    <name>TransferContextMenu</name>
    <message>
        <source>Pause</source>
        <translation>Pausieren</translation>
    </message>
    <message>
        <source>Show Files</source>
        <translation>Dateien anzeigen</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>In der Dateiverwaltung anzeigen</translation>
    </message>
    <message>
        <source>Verify downloaded data</source>
        <translation>Heruntergeladene Daten prüfen</translation>
    </message>
    <message>
        <source>Download in order</source>
        <translation>Der Reihe nach herunterladen</translation>
    </message>
    <message>
        <source>Stop Seeding</source>
        <translation>Verteilen beenden</translation>
    </message>
    <message>
        <source>At Ratio 1.00</source>
        <translation>Bei Verhältnis 1,00</translation>
    </message>
    <message>
        <source>At Ratio 2.00</source>
        <translation>Bei Verhältnis 2,00</translation>
    </message>
    <message>
        <source>At Ratio 5.00</source>
        <translation>Bei Verhältnis 5,00</translation>
    </message>
    <message>
        <source>After 1 Day</source>
        <translation>Nach 1 Tag</translation>
    </message>
    <message>
        <source>After 1 Week</source>
        <translation>Nach 1 Woche</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Nie</translation>
    </message>
    <message>
        <source>As in Preferences (%1)</source>
        <translation>Wie in den Einstellungen (%1)</translation>
    </message>
    <message>
        <source>Queue</source>
        <translation>Warteschlange</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>To Top</source>
        <translation>An den Anfang</translation>
    </message>
    <message>
        <source>To Bottom</source>
        <translation>Ans Ende</translation>
    </message>
    <message>
        <source>Move Data…</source>
        <translation>Daten verschieben …</translation>
    </message>
    <message>
        <source>Remove transfer…</source>
        <translation>Übertragung entfernen …</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Manage Categories…</source>
        <translation>Kategorien verwalten …</translation>
    </message>
    <message>
        <source>Add Tags…</source>
        <translation>Schlagwörter hinzufügen …</translation>
    </message>
    <message>
        <source>Remove Tag</source>
        <translation>Schlagwort entfernen</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>Copy Magnet Link</source>
        <translation>Magnet-Link kopieren</translation>
    </message>
    <message>
        <source>Announce Now</source>
        <translation>Jetzt melden</translation>
    </message>
    <message>
        <source>Remove and Delete Files…</source>
        <translation>Entfernen und Dateien löschen…</translation>
    </message>
    <message>
        <source>The Data Is Already There…</source>
        <translation>Die Daten sind schon da …</translation>
    </message>
    <message>
        <source>Download Again…</source>
        <translation>Erneut herunterladen …</translation>
    </message>
</context>
<context>
    <name>TransferDetails</name>
    <message>
        <source>The transfer’s details could not be read.</source>
        <translation>Die Details der Übertragung konnten nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>TransferFilter</name>
    <message>
        <source>All transfers</source>
        <translation>Alle Übertragungen</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>Seeding</source>
        <translation>Verteilen</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Pausiert</translation>
    </message>
</context>
<context>
    <name>TransferName</name>
    <message>
        <source>Retrieving torrent information…</source>
        <translation>Torrent-Informationen werden abgerufen …</translation>
    </message>
</context>
<context>
    <name>TransferRow</name>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>%1 percent</source>
        <translation>%1 Prozent</translation>
    </message>
    <message>
        <source>Verifying downloaded data…</source>
        <translation>Heruntergeladene Daten werden geprüft …</translation>
    </message>
    <message>
        <source>Finding peers and fetching metadata…</source>
        <translation>Gegenstellen werden gesucht und Metadaten geladen …</translation>
    </message>
    <message>
        <source>Transfer error</source>
        <translation>Übertragungsfehler</translation>
    </message>
    <message>
        <source>Metadata pending</source>
        <translation>Metadaten ausstehend</translation>
    </message>
    <message>
        <source>Ratio %1</source>
        <translation>Verhältnis %1</translation>
    </message>
    <message>
        <source>Download complete</source>
        <translation>Download abgeschlossen</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <comment>size · state</comment>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <comment>bytes done of total</comment>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source> · Limit %1</source>
        <translation> · Grenze %1</translation>
    </message>
    <message numerus="yes">
        <source>%n peer(s)</source>
        <translation>
            <numerusform>%n Gegenstelle</numerusform>
            <numerusform>%n Gegenstellen</numerusform>
        </translation>
    </message>
    <message>
        <source>Paused · The disk is almost full</source>
        <translation>Pausiert · Der Datenträger ist fast voll</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <comment>rate · peers or time left</comment>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>%1 left</source>
        <comment>time left</comment>
        <translation>noch %1</translation>
    </message>
    <message>
        <source>Checking files</source>
        <translation>Dateien werden geprüft</translation>
    </message>
    <message>
        <source>Needs attention</source>
        <translation>Braucht Aufmerksamkeit</translation>
    </message>
    <message>
        <source>Pause %1</source>
        <translation>%1 pausieren</translation>
    </message>
    <message>
        <source>Resume %1</source>
        <translation>%1 fortsetzen</translation>
    </message>
</context>
<context>
    <name>TransferSort</name>
    <message>
        <source>Date Added</source>
        <translation>Hinzugefügt am</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>Download Speed</source>
        <translation>Download-Geschwindigkeit</translation>
    </message>
    <message>
        <source>Upload Speed</source>
        <translation>Upload-Geschwindigkeit</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation>Verhältnis</translation>
    </message>
    <message>
        <source>Date Finished</source>
        <translation>Fertig am</translation>
    </message>
    <message>
        <source>Time Remaining</source>
        <translation>Restzeit</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
</context>
<context>
    <name>TransferSource</name>
    <message>
        <source>Paste a magnet link or choose a torrent file.</source>
        <translation>Fügen Sie einen Magnet-Link ein oder wählen Sie eine Torrent-Datei.</translation>
    </message>
    <message>
        <source>This magnet link is missing a valid BitTorrent info hash.</source>
        <translation>Diesem Magnet-Link fehlt ein gültiger BitTorrent-Info-Hash.</translation>
    </message>
    <message>
        <source>Choose a .torrent file or use a magnet link.</source>
        <translation>Wählen Sie eine .torrent-Datei oder verwenden Sie einen Magnet-Link.</translation>
    </message>
    <message>
        <source>The torrent file could not be found. Choose it again.</source>
        <translation>Die Torrent-Datei wurde nicht gefunden. Wählen Sie sie erneut aus.</translation>
    </message>
</context>
<context>
    <name>TransferStatus</name>
    <message>
        <source>Moving…</source>
        <translation>Wird verschoben …</translation>
    </message>
    <message>
        <source>Moving… %1%</source>
        <translation>Wird verschoben … %1 %</translation>
    </message>
    <message>
        <source>Paused · The disk is almost full</source>
        <translation>Pausiert · Der Datenträger ist fast voll</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>Wird heruntergeladen</translation>
    </message>
    <message numerus="yes">
        <source>Seeding · Uploading to %n peer(s)</source>
        <translation>
            <numerusform>Verteilen · Upload an %n Gegenstelle</numerusform>
            <numerusform>Verteilen · Upload an %n Gegenstellen</numerusform>
        </translation>
    </message>
    <message>
        <source>Seeding · Waiting for peers</source>
        <translation>Verteilen · Warten auf Gegenstellen</translation>
    </message>
    <message>
        <source>Seeding goal reached · %1</source>
        <translation>Verteilziel erreicht · %1</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Pausiert</translation>
    </message>
    <message>
        <source>Checking files</source>
        <translation>Dateien werden geprüft</translation>
    </message>
    <message>
        <source>Finding metadata</source>
        <translation>Metadaten werden gesucht</translation>
    </message>
    <message>
        <source>Queued · Position %1</source>
        <translation>In der Warteschlange · Platz %1</translation>
    </message>
    <message>
        <source>Queued</source>
        <translation>In der Warteschlange</translation>
    </message>
    <message>
        <source>Needs attention</source>
        <translation>Braucht Aufmerksamkeit</translation>
    </message>
    <message>
        <source>Never stop</source>
        <translation>Nie beenden</translation>
    </message>
    <message>
        <source>Ratio %1</source>
        <translation>Verhältnis %1</translation>
    </message>
    <message numerus="yes">
        <source>%n day(s)</source>
        <translation>
            <numerusform>%n Tag</numerusform>
            <numerusform>%n Tage</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 Min.</translation>
    </message>
    <message>
        <source>Seed for %1</source>
        <comment>a seeding time such as 2 days 3 h</comment>
        <translation>%1 lang verteilen</translation>
    </message>
    <message>
        <source>%1 · ↑ %2</source>
        <comment>status · upload rate</comment>
        <translation>%1 · ↑ %2</translation>
    </message>
</context>
<context>
    <name>WatchFolder</name>
    <message>
        <source>No folder chosen</source>
        <translation>Kein Ordner ausgewählt</translation>
    </message>
    <message>
        <source>Kelvor added “%1” from the watched folder but could not rename it. It is not added again while Kelvor runs.</source>
        <translation>Kelvor hat „%1“ aus dem überwachten Ordner hinzugefügt, konnte die Datei aber nicht umbenennen. Solange Kelvor läuft, wird sie nicht erneut hinzugefügt.</translation>
    </message>
    <message>
        <source>Kelvor could not add “%1” from the watched folder: %2</source>
        <translation>Kelvor konnte „%1“ aus dem überwachten Ordner nicht hinzufügen: %2</translation>
    </message>
    <message>
        <source>“%1” could not be added from the watched folder: %2 It was renamed “%3”.</source>
        <translation>„%1“ konnte aus dem überwachten Ordner nicht hinzugefügt werden: %2 Sie wurde in „%3“ umbenannt.</translation>
    </message>
</context>
<context>
    <name>WatchFolderPreferences</name>
    <message>
        <source>Watch folder</source>
        <translation>Überwachter Ordner</translation>
    </message>
    <message>
        <source>Choose a folder to watch for torrent files</source>
        <translation>Ordner auswählen, der auf Torrent-Dateien überwacht wird</translation>
    </message>
    <message>
        <source>Choose folder</source>
        <translation>Ordner auswählen</translation>
    </message>
    <message>
        <source>Add torrent files saved in a folder</source>
        <translation>In einem Ordner gespeicherte Torrent-Dateien hinzufügen</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>Auswählen …</translation>
    </message>
    <message>
        <source>Choose the watched folder</source>
        <translation>Überwachten Ordner auswählen</translation>
    </message>
    <message>
        <source>Start transfers added from the folder</source>
        <translation>Aus dem Ordner hinzugefügte Übertragungen starten</translation>
    </message>
    <message>
        <source>Each torrent file that appears there is added to the download folder, then renamed to end in “.added”, or “.invalid” when it cannot be added.</source>
        <translation>Jede Torrent-Datei, die dort erscheint, wird zum Download-Ordner hinzugefügt und dann so umbenannt, dass sie auf „.added“ endet, oder auf „.invalid“, wenn sie nicht hinzugefügt werden kann.</translation>
    </message>
</context>
<context>
    <name>WebFetch</name>
    <message>
        <source>“%1” is larger than a torrent file can be.</source>
        <translation>„%1“ ist größer, als eine Torrent-Datei sein kann.</translation>
    </message>
    <message>
        <source>Kelvor could not download “%1”: %2</source>
        <translation>Kelvor konnte „%1“ nicht herunterladen: %2</translation>
    </message>
    <message numerus="yes">
        <source>“%1” did not arrive within %n second(s).</source>
        <translation>
            <numerusform>„%1“ kam nicht innerhalb von %n Sekunde an.</numerusform>
            <numerusform>„%1“ kam nicht innerhalb von %n Sekunden an.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WindowClosing</name>
    <message numerus="yes">
        <source>Kelvor keeps seeding %Ln transfer(s) in the background. Open it again from your applications.</source>
        <translation>
            <numerusform>Kelvor verteilt %Ln Übertragung im Hintergrund weiter. Öffnen Sie es wieder über Ihre Anwendungen.</numerusform>
            <numerusform>Kelvor verteilt %Ln Übertragungen im Hintergrund weiter. Öffnen Sie es wieder über Ihre Anwendungen.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kelvor</name>
    <message>
        <source>Usage: kelvor [--] [MAGNET-LINK | TORRENT-FILE]…
Opens Kelvor&apos;s window and adds the magnet links and torrent files given; a Kelvor that
runs already takes them over.
  --         end of the options: what follows is a link or a file, even when it starts with -
  --help     show this help
  --version  show the version, the libraries&apos; versions and the licence
</source>
        <translation>Aufruf: kelvor [--] [MAGNET-LINK | TORRENT-DATEI]…
Öffnet das Fenster von Kelvor und fügt die angegebenen Magnet-Links und Torrent-Dateien hinzu;
ein bereits laufendes Kelvor übernimmt sie.
  --         Ende der Optionen: was folgt, ist ein Link oder eine Datei, auch wenn es mit - beginnt
  --help     diese Hilfe anzeigen
  --version  die Version, die Versionen der Bibliotheken und die Lizenz anzeigen
</translation>
    </message>
</context>
<context>
    <name>kelvor-console</name>
    <message>
        <source>Usage: kelvor-console [--] [MAGNET-LINK | TORRENT-FILE]…
       kelvor-console --import qbittorrent|transmission|FOLDER
Runs Kelvor without a window: adds the magnet links and torrent files given, follows the
watched folder and the feeds of feeds.json in the state directory, and prints the
transfers every second; Ctrl+C saves them and quits.
  --         end of the options: what follows is a link or a file, even when it starts with -
  --help     show this help
  --version  show the version, the libraries&apos; versions and the licence

</source>
        <translation>Aufruf: kelvor-console [--] [MAGNET-LINK | TORRENT-DATEI]…
        kelvor-console --import qbittorrent|transmission|ORDNER
Führt Kelvor ohne Fenster aus: fügt die angegebenen Magnet-Links und Torrent-Dateien hinzu,
beobachtet den überwachten Ordner und die Feeds aus feeds.json im Statusordner und zeigt die
Übertragungen jede Sekunde an; Strg+C speichert sie und beendet das Programm.
  --         Ende der Optionen: was folgt, ist ein Link oder eine Datei, auch wenn es mit - beginnt
  --help     diese Hilfe anzeigen
  --version  die Version, die Versionen der Bibliotheken und die Lizenz anzeigen

</translation>
    </message>
</context>
</TS>
