import QtQuick
import Zolt

// A guided session's audio settings: one round check box row per kind of cue, each turning the
// engine's own switch over at once, and "CONFIRM" (the page pauses or resumes the exercise).
Column {
    id: root

    // Whose switches: AudioSettingsModel.Workout or AudioSettingsModel.Prescription.
    required property int engine

    signal confirmed()

    objectName: "audioSettingsContent"
    spacing: 16

    AudioSettingsModel {
        id: settings
        engine: root.engine
    }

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
        value: settings.audioName
        onToggled: settings.setAudioName()
    }
    CircleCheckboxListTile {
        width: parent.width
        title: qsTr("Timing Cues")
        subtitle: qsTr("Countdowns and half-way notifications")
        color: Theme.zoltNavy
        value: settings.timingCues
        onToggled: settings.setTimingCues()
    }
    CircleCheckboxListTile {
        width: parent.width
        title: qsTr("Form Tips")
        subtitle: qsTr("Guidance on setting up each exercise ")
        color: Theme.zoltNavy
        value: settings.formTips
        onToggled: settings.setFormTips()
    }
    FilledButton {
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(300, parent.width)
        text: qsTr("CONFIRM")
        color: Theme.zoltNavy
        textColor: ControlColors.surface
        objectName: "confirmAudioSettingsButton"
        onClicked: root.confirmed()
    }
}
