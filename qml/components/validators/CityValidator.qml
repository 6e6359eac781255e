import QtQuick

// City names of at most length characters: words of letters and . ' ( ) joined
// by single blanks or hyphens.
RegularExpressionValidator {
    property int length: 50

    regularExpression: new RegExp("^(?=.{0," + length + "}$)[a-zA-Z.'()]+(?:[\\s-][a-zA-Z.()']+)*$")
}
