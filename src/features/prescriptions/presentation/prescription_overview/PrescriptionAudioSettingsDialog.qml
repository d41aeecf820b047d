import QtQuick
import Zolt

// The audio settings dialog of the running exercise: open while the page model says so; the
// close button resumes what opening paused, a tap outside only closes.
DialogFrame {
    id: root
    required property PrescriptionOverviewPageModel pageModel

    objectName: "prescriptionAudioSettingsDialog"
    title: qsTr("Audio Settings")
    wanted: pageModel.audioSettingsOpen
    onDismissed: pageModel.dismissAudioSettings()
    onCloseTapped: pageModel.closeAudioSettings()

    AudioSettingsContent {
        width: parent.width
        engine: AudioSettingsModel.Prescription
        onConfirmed: root.pageModel.confirmAudioSettings()
    }
}
