import QtQuick
import Zolt

// The walkthrough's audio settings: three switches of its own and "CONFIRM".
Column {
    id: root

    signal confirmed()

    readonly property PrescriptionAudioSettingsModel settings: PrescriptionAudioSettingsModel {}

    objectName: "prescriptionAudioSettingsContent"
    spacing: 16

    TextLabel {
        heading: true
        width: parent.width
        text: qsTr("Audio Settings")
        font: Theme.headlineMedium
        color: Theme.zoltNavy
        horizontalAlignment: Text.AlignHCenter
    }
    TextLabel {
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(240, parent.width)
        text: qsTr("Select the types of audio you’d like to hear during each exercise.")
        font: Theme.bodyMedium
        color: Theme.zoltBlack
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
    CircleCheckboxListTile {
        width: parent.width
        title: qsTr("Exercise Name")
        subtitle: qsTr("Exercise name at beginning of set")
        color: Theme.zoltNavy
        value: root.settings.audioName
        onToggled: root.settings.setAudioName()
    }
    CircleCheckboxListTile {
        width: parent.width
        title: qsTr("Timing Cues")
        subtitle: qsTr("Countdowns and half-way notifications")
        color: Theme.zoltNavy
        value: root.settings.timingCues
        onToggled: root.settings.setTimingCues()
    }
    CircleCheckboxListTile {
        width: parent.width
        title: qsTr("Form Tips")
        subtitle: qsTr("Guidance on setting up each exercise ")
        color: Theme.zoltNavy
        value: root.settings.formTips
        onToggled: root.settings.setFormTips()
    }
    FilledButton {
        objectName: "confirmAudioSettingsButton"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(300, parent.width)
        text: qsTr("CONFIRM")
        color: Theme.zoltNavy
        textColor: ControlColors.surface
        onClicked: root.confirmed()
    }
}
