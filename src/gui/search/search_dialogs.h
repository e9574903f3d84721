#pragma once

#include <QDialog>
#include <string>

#include "search/search_settings.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace quodex::gui {

// "Search Text": the search box with its history, the options and the direction. Texts move
// between the boxes and the settings as bytes: UTF-8, or Latin-1 when the editor shows
// single-byte characters.
class TTextSearchDialog : public QDialog {
    Q_OBJECT
  public:
    TTextSearchDialog(QWidget* parent, bool singleByte);

    // Fills the controls from the settings; the regular-expression box always opens clear.
    virtual void Fill(const SearchSettings& settings);
    // On OK: the boxes' texts go to the top of their histories, then everything is stored.
    virtual void Store(SearchSettings& settings);

    // Puts bytes into the search box (the replace command's candidate search text).
    void SetSearchText(const std::string& bytes);

    QComboBox* SearchBox() const { return search_; }
    QCheckBox* MatchCase() const { return matchCase_; }
    QCheckBox* WholeWords() const { return wholeWords_; }
    QCheckBox* FromCaret() const { return fromCaret_; }
    QCheckBox* SelectedOnly() const { return selectedOnly_; }
    QCheckBox* RegularExpression() const { return regex_; }
    QRadioButton* Forward() const { return forward_; }
    QRadioButton* Backward() const { return backward_; }

  protected:
    // withReplace: the "&Replace with:" row, right below the search box. It is made before the
    // options so that it comes next after the search box in the tab order, and so that Alt+R,
    // which "&Regular expression" shares, reaches the replacement box first.
    TTextSearchDialog(QWidget* parent, bool singleByte, bool withReplace);

    QString ToText(const std::string& bytes) const;
    std::string ToBytes(const QString& text) const;
    // Puts text into box and history as a search does: text moves to the top of the history.
    void FillBox(QComboBox* box, const std::string& text, const std::string& history);
    std::string StoreBox(QComboBox* box, std::string& history);
    // The replacement box; nullptr without the replace row.
    QComboBox* ReplaceRow() const { return replace_; }

  private:
    bool singleByte_;
    QComboBox* search_;
    QComboBox* replace_ = nullptr;
    QCheckBox* matchCase_;
    QCheckBox* wholeWords_;
    QCheckBox* fromCaret_;
    QCheckBox* selectedOnly_;
    QCheckBox* regex_;
    QRadioButton* forward_;
    QRadioButton* backward_;
};

// "Replace text": the search dialog plus the replacement box with its history.
class TTextReplaceDialog : public TTextSearchDialog {
    Q_OBJECT
  public:
    TTextReplaceDialog(QWidget* parent, bool singleByte);
    void Fill(const SearchSettings& settings) override;
    void Store(SearchSettings& settings) override;
    QComboBox* ReplaceBox() const { return ReplaceRow(); }
};

}  // namespace quodex::gui
