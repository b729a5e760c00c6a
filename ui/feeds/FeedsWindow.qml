import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// The Feeds window: the feeds with their unread counts and status on the left; on the right the
// selected feed's articles, each with "Download", or the rules with their editor and a live
// preview of the articles the draft matches. A window of its own, made afresh each time it opens.
KelvorWindow {
    id: root

    required property FeedPort feeds

    signal quitRequested()

    title: qsTr("Feeds")
    width: 960
    height: 600
    minimumWidth: 720
    minimumHeight: 420

    FeedsPresenter {
        id: presenter
        feeds: root.feeds
    }

    Shortcut {
        sequences: [StandardKey.Cancel, "Ctrl+W"]
        onActivated: root.close()
    }
    Shortcut {
        sequence: "Ctrl+Q"
        onActivated: root.quitRequested()
    }

    // The selected feed's row.
    readonly property var selectedFeed: {
        const rows = presenter.feedRows
        for (let i = 0; i < rows.length; ++i)
            if (rows[i].id === presenter.selectedFeedId)
                return rows[i]
        return ({})
    }

    // The rule being edited, as the presenter's draft; previewed on every change.
    property var draft: presenter.newRuleDraft()
    property var draftPreview: presenter.preview(draft)
    function editDraft(field, value) {
        const next = Object.assign({}, root.draft)
        next[field] = value
        root.draft = next
    }

    SplitView {
        anchors.fill: parent

        ColumnLayout {
            // Wide enough for its tool buttons in every language.
            SplitView.preferredWidth: Math.max(240, feedTools.implicitWidth + 16)
            SplitView.minimumWidth: feedTools.implicitWidth + 16
            spacing: 0

            ListView {
                id: feedList
                objectName: "feedList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: presenter.feedModel
                Accessible.name: qsTr("Feeds")
                Accessible.role: Accessible.List
                ScrollBar.vertical: ListScrollBar {}
                delegate: Item {
                    id: feedRow
                    required property var row
                    readonly property bool selected: row.id === presenter.selectedFeedId
                    width: ListView.view.width
                    height: feedColumn.implicitHeight + 12
                    Rectangle {
                        anchors.fill: parent
                        color: feedRow.selected ? Qt.alpha(Theme.accent, 0.15) : "transparent"
                    }
                    TapHandler {
                        onTapped: {
                            presenter.selectedFeedId = feedRow.row.id
                            pages.currentIndex = 0
                        }
                    }
                    ColumnLayout {
                        id: feedColumn
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.leftMargin: 10
                        anchors.rightMargin: 10
                        spacing: 2
                        RowLayout {
                            Layout.fillWidth: true
                            Label {
                                Layout.fillWidth: true
                                text: feedRow.row.name
                                textFormat: Text.PlainText
                                font.weight: Font.DemiBold
                                elide: Text.ElideRight
                            }
                            Label {
                                objectName: "unreadCount"
                                visible: text.length > 0
                                text: feedRow.row.unreadText
                                font.family: Theme.numericFamily
                                color: Theme.accent
                                Accessible.name: qsTr("%1 unread").arg(text)
                            }
                        }
                        Label {
                            Layout.fillWidth: true
                            text: feedRow.row.status
                            textFormat: Text.PlainText
                            color: feedRow.row.failed ? Theme.red : Theme.secondary
                            font.pixelSize: Math.round(11 * Theme.fontScale)
                            wrapMode: Text.Wrap
                            maximumLineCount: 3
                            elide: Text.ElideRight
                        }
                    }
                }
                Label {
                    anchors.centerIn: parent
                    width: parent.width - 24
                    visible: feedList.count === 0
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    color: Theme.secondary
                    text: qsTr("No feeds. Add the address of an RSS or Atom feed.")
                }
            }
            ToolBar {
                Layout.fillWidth: true
                clip: true
                RowLayout {
                    id: feedTools
                    anchors.fill: parent
                    ToolButton {
                        objectName: "addFeedButton"
                        text: qsTr("Add Feed…")
                        onClicked: addFeedDialog.open()
                    }
                    ToolButton {
                        objectName: "refreshFeedsButton"
                        text: qsTr("Refresh All")
                        enabled: feedList.count > 0
                        onClicked: presenter.refreshAll()
                    }
                    Item { Layout.fillWidth: true }
                    ToolButton {
                        objectName: "removeFeedButton"
                        text: qsTr("Remove")
                        enabled: presenter.selectedFeedId.length > 0
                        onClicked: presenter.removeFeed(presenter.selectedFeedId)
                    }
                }
            }
        }

        ColumnLayout {
            SplitView.fillWidth: true
            // Its width is what the split view leaves, never the width of its longest title.
            implicitWidth: 400
            spacing: 0

            TabBar {
                id: pages
                Layout.fillWidth: true
                TabButton { objectName: "articlesTab"; text: qsTr("Articles") }
                TabButton { objectName: "rulesTab"; text: qsTr("Download Rules") }
            }

            StackLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 400
                currentIndex: pages.currentIndex

                // The selected feed's articles.
                ColumnLayout {
                    spacing: 0
                    Label {
                        Layout.fillWidth: true
                        Layout.leftMargin: 8
                        Layout.rightMargin: 8
                        Layout.topMargin: 8
                        objectName: "feedStatus"
                        text: presenter.selectedStatus
                        textFormat: Text.PlainText
                        color: Theme.secondary
                        wrapMode: Text.Wrap
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        Layout.margins: 8
                        Item { Layout.fillWidth: true }
                        SelectionCheckBox {
                            objectName: "feedEnabled"
                            text: qsTr("Refresh every")
                            enabled: presenter.selectedFeedId.length > 0
                            checked: root.selectedFeed.enabled === true
                            onToggled: presenter.setFeedEnabled(presenter.selectedFeedId, checked)
                        }
                        SpinBox {
                            objectName: "feedInterval"
                            Layout.preferredWidth: 90
                            from: 5
                            to: 1440
                            editable: true
                            enabled: root.selectedFeed.enabled === true
                            value: root.selectedFeed.interval !== undefined ? root.selectedFeed.interval : 30
                            onValueModified: presenter.setFeedInterval(presenter.selectedFeedId, value)
                        }
                        Label { text: qsTr("minutes") }
                        Button {
                            text: qsTr("Mark All as Read")
                            enabled: articleList.count > 0
                            onClicked: presenter.markAllRead()
                        }
                        Button {
                            text: qsTr("Refresh")
                            enabled: presenter.selectedFeedId.length > 0
                            onClicked: presenter.refresh(presenter.selectedFeedId)
                        }
                    }
                    ListView {
                        id: articleList
                        objectName: "articleList"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        clip: true
                        model: presenter.articleModel
                        Accessible.name: qsTr("Articles")
                        Accessible.role: Accessible.List
                        ScrollBar.vertical: ListScrollBar {}
                        delegate: Item {
                            id: articleRow
                            required property var row
                            width: ListView.view.width
                            height: articleColumns.implicitHeight + 12
                            TapHandler { onTapped: presenter.markRead(articleRow.row.id) }
                            RowLayout {
                                id: articleColumns
                                anchors.left: parent.left
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                anchors.leftMargin: 10
                                anchors.rightMargin: 10
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 2
                                    Label {
                                        Layout.fillWidth: true
                                        text: articleRow.row.title
                                        textFormat: Text.PlainText
                                        font.weight: articleRow.row.read ? Font.Normal : Font.DemiBold
                                        elide: Text.ElideMiddle
                                    }
                                    Label {
                                        Layout.fillWidth: true
                                        text: articleRow.row.facts
                                        textFormat: Text.PlainText
                                        color: articleRow.row.added ? Theme.teal : Theme.secondary
                                        font.family: Theme.numericFamily
                                        font.pixelSize: Math.round(11 * Theme.fontScale)
                                        elide: Text.ElideRight
                                    }
                                }
                                Button {
                                    objectName: "downloadButton"
                                    text: qsTr("Download")
                                    focusPolicy: Qt.NoFocus
                                    onClicked: presenter.download(articleRow.row.id)
                                }
                            }
                        }
                        Label {
                            anchors.centerIn: parent
                            visible: articleList.count === 0
                            color: Theme.secondary
                            text: presenter.selectedFeedId.length > 0 ? qsTr("No articles") : qsTr("Choose a feed.")
                        }
                    }
                }

                // The rules and the editor.
                Item {
                    ColumnLayout {
                        id: ruleColumn
                        anchors.left: parent.left
                        anchors.top: parent.top
                        anchors.bottom: parent.bottom
                        width: 190
                        spacing: 0
                        ListView {
                            id: ruleList
                            objectName: "ruleList"
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            clip: true
                            model: presenter.ruleModel
                            Accessible.name: qsTr("Download Rules")
                            Accessible.role: Accessible.List
                            delegate: Item {
                                id: ruleRow
                                required property var row
                                width: ListView.view.width
                                height: ruleName.implicitHeight + 14
                                Rectangle {
                                    anchors.fill: parent
                                    color: ruleRow.row.id === root.draft.id ? Qt.alpha(Theme.accent, 0.15) : "transparent"
                                }
                                TapHandler { onTapped: root.draft = presenter.ruleDraft(ruleRow.row.id) }
                                Label {
                                    id: ruleName
                                    anchors.left: parent.left
                                    anchors.right: parent.right
                                    anchors.verticalCenter: parent.verticalCenter
                                    anchors.leftMargin: 10
                                    text: ruleRow.row.name
                                    textFormat: Text.PlainText
                                    color: ruleRow.row.enabled ? Theme.primary : Theme.secondary
                                    elide: Text.ElideRight
                                }
                            }
                        }
                        RowLayout {
                            Layout.margins: 6
                            Button {
                                objectName: "newRuleButton"
                                text: qsTr("New Rule")
                                onClicked: root.draft = presenter.newRuleDraft()
                            }
                            Button {
                                text: qsTr("Delete")
                                enabled: root.draft.id.length > 0
                                onClicked: {
                                    presenter.removeRule(root.draft.id)
                                    root.draft = presenter.newRuleDraft()
                                }
                            }
                        }
                    }
                    ToolSeparator {
                        id: ruleSeparator
                        anchors.left: ruleColumn.right
                        anchors.top: parent.top
                        anchors.bottom: parent.bottom
                    }
                    ScrollView {
                        id: editorScroll
                        anchors.left: ruleSeparator.right
                        anchors.right: parent.right
                        anchors.top: parent.top
                        anchors.bottom: parent.bottom
                        contentWidth: availableWidth
                        GridLayout {
                            id: editor
                            width: editorScroll.availableWidth
                            columns: 2
                            columnSpacing: 10
                            rowSpacing: 6

                            Label { text: qsTr("Name:"); Layout.leftMargin: 12; Layout.topMargin: 12 }
                            TextField {
                                Layout.preferredWidth: 100
                                objectName: "ruleName"
                                Layout.fillWidth: true
                                Layout.rightMargin: 12
                                Layout.topMargin: 12
                                text: root.draft.name
                                onTextEdited: root.editDraft("name", text)
                            }
                            Label { text: qsTr("Feeds:"); Layout.leftMargin: 12; Layout.alignment: Qt.AlignTop }
                            Flow {
                                objectName: "ruleFeeds"
                                Layout.fillWidth: true
                                Layout.preferredWidth: 100
                                Layout.rightMargin: 12
                                spacing: 6
                                Label {
                                    visible: root.draft.feeds.length === 0
                                    text: qsTr("Every feed, or only:")
                                    color: Theme.secondary
                                }
                                Repeater {
                                    model: presenter.feedRows
                                    delegate: CheckBox {
                                        required property var modelData
                                        text: modelData.name
                                        checked: root.draft.feeds.indexOf(modelData.id) >= 0
                                        onToggled: {
                                            const chosen = root.draft.feeds.filter(id => id !== modelData.id)
                                            if (checked)
                                                chosen.push(modelData.id)
                                            root.editDraft("feeds", chosen)
                                        }
                                    }
                                }
                            }
                            Label { text: qsTr("Must contain:"); Layout.leftMargin: 12 }
                            TextField {
                                Layout.preferredWidth: 100
                                objectName: "mustContain"
                                Layout.fillWidth: true
                                Layout.rightMargin: 12
                                text: root.draft.mustContain
                                placeholderText: root.draft.useRegex ? qsTr("Regular expression") : qsTr("Words, * and ?, | between alternatives")
                                onTextEdited: root.editDraft("mustContain", text)
                            }
                            Label { text: qsTr("Must not contain:"); Layout.leftMargin: 12 }
                            TextField {
                                Layout.preferredWidth: 100
                                objectName: "mustNotContain"
                                Layout.fillWidth: true
                                Layout.rightMargin: 12
                                text: root.draft.mustNotContain
                                onTextEdited: root.editDraft("mustNotContain", text)
                            }
                            Item { width: 1; height: 1 }
                            SelectionCheckBox {
                                objectName: "useRegex"
                                text: qsTr("Use regular expressions")
                                checked: root.draft.useRegex
                                onToggled: root.editDraft("useRegex", checked)
                            }
                            Label { text: qsTr("Episodes:"); Layout.leftMargin: 12 }
                            TextField {
                                Layout.preferredWidth: 100
                                objectName: "episodeFilter"
                                Layout.fillWidth: true
                                Layout.rightMargin: 12
                                text: root.draft.episodeFilter
                                placeholderText: qsTr("For example 1x01-5;2x01-;")
                                onTextEdited: root.editDraft("episodeFilter", text)
                            }
                            Item { width: 1; height: 1 }
                            SelectionCheckBox {
                                objectName: "smartFilter"
                                text: qsTr("Each episode once (smart filter)")
                                checked: root.draft.smartFilter
                                onToggled: root.editDraft("smartFilter", checked)
                            }
                            Item { width: 1; height: 1 }
                            SelectionCheckBox {
                                objectName: "bestRelease"
                                text: qsTr("Wait for the best release")
                                checked: root.draft.bestRelease
                                onToggled: root.editDraft("bestRelease", checked)
                            }
                            Label { text: qsTr("Wait for:"); Layout.leftMargin: 12 }
                            RowLayout {
                                SpinBox {
                                    from: 0
                                    to: 1440
                                    stepSize: 15
                                    editable: true
                                    enabled: root.draft.bestRelease
                                    value: root.draft.bestReleaseWaitMinutes
                                    onValueModified: root.editDraft("bestReleaseWaitMinutes", value)
                                }
                                Label { text: qsTr("minutes") }
                            }
                            Label { text: qsTr("Qualities, best first:"); Layout.leftMargin: 12 }
                            TextField {
                                Layout.preferredWidth: 100
                                Layout.fillWidth: true
                                Layout.rightMargin: 12
                                enabled: root.draft.bestRelease
                                text: root.draft.qualities
                                placeholderText: qsTr("2160p, 1080p, 720p")
                                onTextEdited: root.editDraft("qualities", text)
                            }
                            Label { text: qsTr("Category:"); Layout.leftMargin: 12 }
                            ComboBox {
                                id: ruleCategory
                                objectName: "ruleCategory"
                                Layout.preferredWidth: 100
                                Layout.fillWidth: true
                                Layout.rightMargin: 12
                                // A string of its own: the choices are made again only when the
                                // category or the library's categories change, not at every key.
                                readonly property string chosen: root.draft.category
                                model: {
                                    presenter.categoryNames
                                    return presenter.categoryChoices(chosen)
                                }
                                textRole: "text"
                                valueRole: "name"
                                currentIndex: {
                                    const choices = model
                                    for (let i = 0; i < choices.length; ++i)
                                        if (choices[i].name === chosen)
                                            return i
                                    return 0
                                }
                                Accessible.name: qsTr("Category")
                                onActivated: (index) => root.editDraft("category", model[index].name)
                            }
                            Label { text: qsTr("Folder:"); Layout.leftMargin: 12 }
                            TextField {
                                objectName: "ruleFolder"
                                Layout.preferredWidth: 100
                                Layout.fillWidth: true
                                Layout.rightMargin: 12
                                text: root.draft.folder
                                // Where the adds go while the rule names no folder of its own.
                                readonly property string hint: {
                                    presenter.categoryNames
                                    return presenter.folderHint(ruleCategory.chosen)
                                }
                                placeholderText: hint.length > 0 ? hint : qsTr("The default download folder")
                                onTextEdited: root.editDraft("folder", text)
                            }
                            Label { text: qsTr("Tags:"); Layout.leftMargin: 12; Layout.alignment: Qt.AlignTop; Layout.topMargin: 6 }
                            ColumnLayout {
                                Layout.preferredWidth: 100
                                Layout.fillWidth: true
                                Layout.rightMargin: 12
                                spacing: 2
                                TextField {
                                    id: ruleTags
                                    objectName: "ruleTags"
                                    Layout.fillWidth: true
                                    text: root.draft.tags
                                    placeholderText: qsTr("linux, iso")
                                    Accessible.name: qsTr("Tags")
                                    readonly property var completions: presenter.tagCompletions(text)
                                    Keys.onDownPressed: if (tagSuggestions.count > 0) tagSuggestions.forceActiveFocus()
                                    onTextEdited: root.editDraft("tags", text)
                                }
                                // The library's tags that begin with the one being typed: Down, then
                                // Return, or a click takes one.
                                ListView {
                                    id: tagSuggestions
                                    objectName: "ruleTagSuggestions"
                                    Layout.fillWidth: true
                                    Layout.preferredHeight: Math.min(count, 5) * 26
                                    visible: count > 0
                                    clip: true
                                    model: ruleTags.completions
                                    keyNavigationEnabled: true
                                    Keys.onReturnPressed: take(currentIndex)
                                    Keys.onEnterPressed: take(currentIndex)
                                    function take(row) {
                                        if (row < 0 || row >= count)
                                            return
                                        root.editDraft("tags", presenter.completedTagText(ruleTags.text, model[row]))
                                        ruleTags.forceActiveFocus()
                                    }
                                    delegate: Label {
                                        required property int index
                                        required property string modelData
                                        width: ListView.view.width
                                        height: 26
                                        leftPadding: 8
                                        verticalAlignment: Text.AlignVCenter
                                        text: modelData
                                        textFormat: Text.PlainText
                                        color: Theme.primary
                                        background: Rectangle {
                                            color: tagSuggestions.activeFocus && tagSuggestions.currentIndex === index ? Qt.alpha(Theme.accent, 0.18) : "transparent"
                                        }
                                        TapHandler { onTapped: tagSuggestions.take(index) }
                                    }
                                }
                            }
                            Item { width: 1; height: 1 }
                            RowLayout {
                                SelectionCheckBox {
                                    text: qsTr("Start paused")
                                    checked: root.draft.startPaused
                                    onToggled: root.editDraft("startPaused", checked)
                                }
                                SelectionCheckBox {
                                    text: qsTr("Enabled")
                                    checked: root.draft.enabled
                                    onToggled: root.editDraft("enabled", checked)
                                }
                            }
                            Label {
                                objectName: "ruleError"
                                Layout.columnSpan: 2
                                Layout.fillWidth: true
                                Layout.preferredWidth: 100
                                Layout.leftMargin: 12
                                Layout.rightMargin: 12
                                visible: text.length > 0
                                text: root.draftPreview.error
                                textFormat: Text.PlainText
                                color: Theme.red
                                wrapMode: Text.Wrap
                            }
                            RowLayout {
                                Layout.columnSpan: 2
                                Layout.leftMargin: 12
                                Layout.rightMargin: 12
                                Label {
                                    objectName: "previewSummary"
                                    Layout.fillWidth: true
                                    text: root.draftPreview.summary
                                    color: Theme.secondary
                                }
                                Button {
                                    objectName: "saveRuleButton"
                                    text: qsTr("Save Rule")
                                    enabled: root.draftPreview.error.length === 0
                                    onClicked: {
                                        const error = presenter.saveRule(root.draft)
                                        if (error.length === 0 && root.draft.id.length === 0)
                                            root.draft = presenter.newRuleDraft()
                                    }
                                }
                            }
                            Repeater {
                                model: root.draftPreview.titles.slice(0, 50)
                                delegate: Label {
                                    required property string modelData
                                    Layout.columnSpan: 2
                                    Layout.fillWidth: true
                                    Layout.preferredWidth: 100
                                    Layout.leftMargin: 12
                                    Layout.rightMargin: 12
                                    text: modelData
                                    textFormat: Text.PlainText
                                    elide: Text.ElideMiddle
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Dialog {
        id: addFeedDialog
        objectName: "addFeedDialog"
        title: qsTr("Add Feed")
        modal: true
        anchors.centerIn: parent
        width: 440
        standardButtons: Dialog.Cancel | Dialog.Ok
        property string failure: ""
        // Set while the dialog opens again over a refused address, which stays for mending.
        property bool retrying: false
        onOpened: {
            if (!retrying) {
                failure = ""
                feedUrl.text = ""
                feedName.text = ""
            }
            retrying = false
            feedUrl.forceActiveFocus()
        }
        onAccepted: {
            const error = presenter.addFeed(feedUrl.text, feedName.text, interval.value)
            if (error.length > 0) {
                failure = error
                retrying = true
            }
        }
        // Accepting closes the dialog after onAccepted: it opens again from here.
        onClosed: {
            if (retrying)
                open()
        }
        GridLayout {
            anchors.fill: parent
            columns: 2
            Label { text: qsTr("Address:") }
            TextField {
                id: feedUrl
                objectName: "feedUrl"
                Layout.fillWidth: true
                placeholderText: "https://"
            }
            Label { text: qsTr("Name:") }
            TextField {
                id: feedName
                objectName: "feedName"
                Layout.fillWidth: true
                placeholderText: qsTr("Optional")
            }
            Label { text: qsTr("Refresh every:") }
            RowLayout {
                SpinBox {
                    id: interval
                    from: 5
                    to: 1440
                    value: 30
                    editable: true
                }
                Label { text: qsTr("minutes") }
            }
            Label {
                Layout.columnSpan: 2
                Layout.fillWidth: true
                visible: text.length > 0
                text: addFeedDialog.failure
                textFormat: Text.PlainText
                color: Theme.red
                wrapMode: Text.Wrap
            }
        }
    }
}
