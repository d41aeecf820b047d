import QtQuick

// A text that screen readers read: static text, or a heading where the page draws a title. A
// plain Text stays out of the accessibility tree. Styled text is read without its markup; a
// hidden or empty text is left out.
Text {
    id: root

    property bool heading: false

    Accessible.role: heading ? Accessible.Heading : Accessible.StaticText
    Accessible.name: textFormat === Text.PlainText ? text : text.replace(/<[^>]*>/g, "")
    Accessible.ignored: !visible || text === ""
}
