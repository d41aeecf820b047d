import QtQuick
import Zolt

// "/assessment-confirm-screen": the assessment's label, the question for the side being scored,
// the directions, the input of its type and "CONFIRM"; over it the dialog the controller's last
// change opened.
Item {
    id: page
    objectName: "assessmentConfirmScreen"

    // The system back never closes the page under a dialog: "Error" closes as its "Close" does;
    // "Switch sides" and "Complete" close only through their buttons.
    function handleBack(): bool {
        if (confirm.dialog === AssessmentConfirmPageModel.Error) {
            confirm.closeError()
            return true
        }
        return confirm.dialog !== AssessmentConfirmPageModel.None
    }

    AssessmentConfirmPageModel {
        id: confirm
        highlightColor: Theme.assessments
    }

    StackScaffold {
        anchors.fill: parent
        color: Qt.alpha(Theme.assessments, 0.1)
        sheetTop: 100
        showFooter: false

        Rectangle {
            objectName: "assessmentConfirmTab"
            anchors.horizontalCenter: parent.horizontalCenter
            y: -24
            width: Math.min(parent.width - 160, labelText.implicitWidth + 32)
            height: 40
            radius: Theme.kSmallBorderRadiusCircular
            color: ControlColors.sheet

            TextLabel {
                id: labelText
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.parent.width - 176)
                text: confirm.label.toUpperCase()
                font: Theme.labelLarge
                color: Theme.assessments
                elide: Text.ElideRight
            }
        }

        Column {
            id: column
            x: 24
            y: 48
            width: parent.width - 48
            height: parent.height - y - confirmButton.height - 24
            spacing: 12

            TextLabel {
                heading: true
                id: question
                objectName: "assessmentQuestion"
                width: parent.width
                textFormat: Text.StyledText
                text: confirm.questionRichText
                font: Theme.headlineMedium
                color: Theme.zoltNavy
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.StaticText
                Accessible.name: confirm.question
            }
            TextLabel {
                id: directions
                objectName: "assessmentDirections"
                width: parent.width
                text: confirm.directions
                font: Theme.bodyLarge
                color: Theme.zoltBlack
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
            Loader {
                id: input
                width: parent.width
                height: column.height - question.height - directions.height - 2 * column.spacing
                sourceComponent: confirm.input === AssessmentConfirmPageModel.Slider ? sliderInput
                               : confirm.input === AssessmentConfirmPageModel.DiscreteSlider ? discreteSliderInput
                               : confirm.input === AssessmentConfirmPageModel.DropDown ? dropDownInput
                               : confirm.input === AssessmentConfirmPageModel.MultipleChoice ? multipleChoiceInput
                               : undefinedInput
            }
        }

        FilledButton {
            id: confirmButton
            objectName: "confirmButton"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 24
            text: qsTr("Confirm").toUpperCase()
            color: Theme.assessments
            textColor: ControlColors.sheet
            opacity: enabled ? 1 : 0.5
            busy: confirm.submitting
            enabled: confirm.confirmEnabled
            Accessible.name: text
            onClicked: confirm.confirm()
        }
    }

    AssessmentCompleteDialog {
        objectName: "switchSidesDialog"
        anchors.fill: parent
        visible: confirm.dialog === AssessmentConfirmPageModel.SwitchSides
        label: confirm.label
        headline: qsTr("Switch sides")
        primaryText: qsTr("Go ahead")
        hasPrimaryAction: true
        secondaryText: qsTr("Go back")
        videoUrl: confirm.videoUrl
        onPrimaryClicked: confirm.goAhead()
        onSecondaryClicked: confirm.goBack()
    }

    AssessmentCompleteDialog {
        objectName: "completeDialog"
        anchors.fill: parent
        visible: confirm.dialog === AssessmentConfirmPageModel.Complete
        label: confirm.label
        headline: qsTr("Complete")
        primaryText: confirm.primaryButtonText
        hasPrimaryAction: confirm.primaryButtonText !== ""
        secondaryText: confirm.secondaryButtonText
        videoUrl: confirm.videoUrl
        onPrimaryClicked: confirm.primaryAction()
        onSecondaryClicked: confirm.secondaryAction()
    }

    AssessmentErrorDialog {
        anchors.fill: parent
        visible: confirm.dialog === AssessmentConfirmPageModel.Error
        message: confirm.errorText
        onClosed: confirm.closeError()
    }

    // The inputs reach the page model through the page's scope.
    // qmllint disable unqualified
    Component {
        id: sliderInput
        AssessmentTypeSlider {
            page: confirm
        }
    }
    Component {
        id: discreteSliderInput
        AssessmentTypeDiscreteSlider {
            page: confirm
        }
    }
    Component {
        id: dropDownInput
        AssessmentTypeDropDown {
            page: confirm
        }
    }
    Component {
        id: multipleChoiceInput
        AssessmentTypeMultipleChoice {
            page: confirm
        }
    }
    Component {
        id: undefinedInput
        Item {
            TextLabel {
                anchors.centerIn: parent
                text: qsTr("Assessment type not defined")
                font: Theme.bodyLarge
                color: Theme.zoltNavy
            }
        }
    }
    // qmllint enable unqualified
}
