import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Zolt

// The audio settings dialog of the running exercise: open while the page model says so; the
// close button resumes what opening paused, a tap outside only closes.
ModalPopup {
    id: root
    required property PrescriptionOverviewPageModel pageModel

    objectName: "prescriptionAudioSettingsDialog"
    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: 345
    title: qsTr("Audio Settings")
    padding: 24
    topPadding: 40
    // Follows the page model; a tap outside closes it and tells the page model.
    readonly property bool wanted: pageModel.audioSettingsOpen
    onWantedChanged: wanted ? open() : close()
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    onClosed: pageModel.dismissAudioSettings()

    background: Rectangle {
        radius: Theme.kMediumBorderRadiusCircular
        color: ControlColors.sheet
    }

    contentItem: PrescriptionAudioSettingsContent {
        onConfirmed: root.pageModel.confirmAudioSettings()
    }

    CircleIconButton {
        objectName: "closeAudioSettingsButton"
        x: root.availableWidth + root.rightPadding - width / 2 - 4
        y: -root.topPadding + 8
        icon: "qrc:/assets/icon_close.svg"
        accessibleName: qsTr("Close")
        onTapped: root.pageModel.closeAudioSettings()
    }
}
