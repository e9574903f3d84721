#include "peripherals/column_ruler.h"

namespace quodex {

ColumnRulerTexts BuildColumnRuler(int columns) {
    ColumnRulerTexts texts;
    for (int number = 5; static_cast<int>(texts.numbers.size()) < columns; number += 5) {
        const std::string label = std::to_string(number);
        // Dots up to the column before the label's first digit, so its last digit is over
        // its column.
        texts.numbers.append(
            number - static_cast<int>(texts.numbers.size()) - static_cast<int>(label.size()), '.');
        texts.numbers += label;
    }
    static constexpr char kMarks[] = ".2.4.6.8.|";
    for (int column = 0; column < columns; ++column)
        texts.marks += kMarks[column % 10];
    return texts;
}

}  // namespace quodex
