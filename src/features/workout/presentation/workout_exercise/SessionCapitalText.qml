import QtQuick
import Zolt

// A text drawn in capitals in one of the theme's styles: the capitals are the font's, so the text
// itself stays as written.
TextLabel {
    property font style: Theme.labelMedium

    font.family: style.family
    font.pixelSize: style.pixelSize > 0 ? style.pixelSize : 14
    font.weight: style.weight
    font.italic: style.italic
    font.letterSpacing: style.letterSpacing
    font.capitalization: Font.AllUppercase
    horizontalAlignment: Text.AlignHCenter
}
