#pragma once

#include <QChar>
#include <QString>
#include <vector>

namespace zuzaz {

// An edit mask in the form the screens write them: "mask;save;blank", for example
// "!99/99/0000;1;_" (a date kept with its slashes), "00/0000;0;_" (a month stored as
// "MMYYYY"), "000.000.000-00;0;_" (a CPF stored as its eleven digits).
//
// Mask characters: 0 digit required, 9 digit optional, # digit or sign optional,
// L letter required, l letter optional, A letter or digit required, a optional,
// C any character required, c optional; > upper-cases what follows, < lower-cases it,
// <> ends either; \ makes the next character a literal; _ is a literal blank; ! keeps
// optional characters to the left (accepted, no effect here); any other character is a
// literal that the edit shows in place (":" and "/" included).
//
// The second field says whether the literals are stored with the value (1, also when the
// field is absent) or only the typed characters (0); the third is the character an edit
// shows for a position not typed yet ("_" when absent).
class EditMask {
public:
    EditMask() = default;
    explicit EditMask(const QString &mask);

    bool isEmpty() const { return m_positions.empty(); }
    QString text() const { return m_text; }       // as given
    bool saveLiterals() const { return m_saveLiterals; }
    QChar blank() const { return m_blank; }
    int length() const { return int(m_positions.size()); }  // positions an edit shows
    int editableCount() const;                               // positions typed

    // The same mask for QLineEdit::setInputMask (with ";" and the blank character).
    QString qtInputMask() const;

    // What an edit shows for a stored text: literals in place, typed characters in
    // their positions, the blank character where nothing was typed. The stored text may
    // hold the literals or not.
    QString editText(const QString &stored) const;
    // The text to store for what an edit shows: the typed characters, with the
    // literals when the mask saves them; positions not typed are left out, and so are
    // literals after the last typed character. Nothing typed gives an empty text.
    QString storedText(const QString &shown) const { return storedText(shown, m_saveLiterals); }
    QString storedText(const QString &shown, bool withLiterals) const;
    // The stored text as grids and labels show it (literals in place, blanks for
    // positions not typed); an empty text stays empty.
    QString formatText(const QString &stored) const;

    // True when every required position of what an edit shows is typed.
    bool isComplete(const QString &shown) const;
    // True when no position is typed.
    bool isBlank(const QString &shown) const;

private:
    enum class Kind { Literal, Digit, DigitOrSign, Letter, LetterOrDigit, Any };
    enum class Case { Keep, Upper, Lower };
    struct Position {
        Kind kind = Kind::Literal;
        bool required = false;
        QChar literal;
        Case charCase = Case::Keep;
    };
    bool typedAt(const QString &shown, int pos) const;

    QString m_text;
    std::vector<Position> m_positions;
    bool m_saveLiterals = true;
    QChar m_blank = QLatin1Char('_');
};

// The masks the screens use.
namespace masks {
inline const QString Data = QStringLiteral("!99/99/0000;1;_");        // dd/mm/yyyy
inline const QString Hora = QStringLiteral("!90:00;1;_");             // hh:mm
inline const QString MesAno = QStringLiteral("00/0000;0;_");          // "MMYYYY"
inline const QString Cpf = QStringLiteral("000.000.000-00;0;_");      // 11 digits
inline const QString Cnpj = QStringLiteral("00.000.000/0000-00;0;_"); // 14 digits
inline const QString Cep = QStringLiteral("00000-000;0;_");           // 8 digits
inline const QString Pis = QStringLiteral("000.00000.00-0;0;_");      // 11 digits
inline const QString Cnae = QStringLiteral("00.00-0/00;0;_");         // 7 digits
inline const QString Setor = QStringLiteral("000.000.000;0;_");       // 9 digits
inline const QString Departamento = QStringLiteral("000.000;0;_");    // 6 digits
inline const QString Cbo = QStringLiteral("0000-00;0;_");             // 6 digits
inline const QString Fone = QStringLiteral("(00)0000-0000;0;_");      // 10 digits
} // namespace masks

} // namespace zuzaz
