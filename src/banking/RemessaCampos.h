#pragma once

#include "platform/textfile/CaracteresProibidos.h"
#include "data/DigitosVerificadores.h"
#include "data/RotinasTexto.h"
#include "platform/currency/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

namespace zuzaz::remessa {

// The field forms shared by the bank remittance layouts.

// A(n): trimmed, left-aligned, blank-filled, cut.
inline QString A(const QString &v, int n)
{
    return PreencheEspacos(v, n, 0);
}

// R(n): trimmed, right-aligned, blank-filled, cut.
inline QString R(const QString &v, int n)
{
    return PreencheEspacos(v, n, 1);
}

// ZT(n): zero-filled on the left (the value is checked to fit before).
inline QString ZT(const QString &v, int n)
{
    return ZeroEsquerda(v.trimmed(), n);
}

// Z(n): an integer zero-filled on the left.
inline QString Z(qint64 v, int n)
{
    return StrZero(v, n);
}

// Z(n) of a text read as a whole number (checked before to be one that fits).
inline QString ZN(const QString &v, int n)
{
    return StrZero(v.trimmed().toLongLong(), n);
}

// A value taken as it is, with the width it must have (a missing check digit is a blank).
inline QString raw(const QString &v, int n)
{
    return v.trimmed().leftJustified(n, QLatin1Char(' '));
}

inline QString brancos(int n)
{
    return QString(n, QLatin1Char(' '));
}

inline QString zeros(int n)
{
    return QString(n, QLatin1Char('0'));
}

// The amount in cents, zero-filled.
inline QString valor(const Currency &v, int n)
{
    return ValorDigitos(n, v);
}

// The amount read back from its digits (cents, zero-filled; blanks before them allowed):
// nothing when the field holds anything else.
// FEBRABAN CNAB 240 numbers the batches of a file from 0001 (field G002): a file's one
// credit batch is 0001, and the bank's file counter goes in the file header's sequence
// number (NSA, G018, positions 158-163).
inline const QString LoteUnico = QStringLiteral("0001");

inline std::optional<Currency> valorLido(const QString &campo)
{
    const QString v = campo.trimmed();
    if (v.isEmpty() || v.size() > 18)
        return std::nullopt;
    for (QChar c : v)
        if (!c.isDigit())
            return std::nullopt;
    return Currency::fromRaw(v.toLongLong() * (Currency::Scale / 100));
}

inline QString data(const QDate &d)
{
    return d.toString(QStringLiteral("ddMMyyyy"));
}

inline QString hora(const QTime &t)
{
    return t.toString(QStringLiteral("HHmmss"));
}

// A check digit as written: upper case ("x" is written "X").
inline QString dv(const QString &v)
{
    return v.trimmed().toUpper();
}

inline bool soDigitos(const QString &v)
{
    for (QChar c : v)
        if (!c.isDigit())
            return false;
    return true;
}

// The faults of the inputs, the first one kept.
class Verificacao {
public:
    // A zero-filled number: digits only, at most n of them.
    void numero(const QString &valor, int n, const QString &campo, const QString &quem = QString())
    {
        const QString v = valor.trimmed();
        if (!soDigitos(v))
            falha(quem, QStringLiteral("%1 deve ter apenas números (informado \"%2\").").arg(campo, v));
        else if (v.size() > n)
            falha(quem, QStringLiteral("%1 com mais de %2 dígitos (informado \"%3\").").arg(campo).arg(n).arg(v));
    }
    // A text read as a whole number: digits only (leading zeros allowed), required, below 10^n.
    void inteiro(const QString &valor, int n, const QString &campo, const QString &quem = QString())
    {
        const QString v = valor.trimmed();
        if (v.isEmpty())
            falha(quem, QStringLiteral("%1 não informada.").arg(campo));
        else if (!soDigitos(v))
            falha(quem, QStringLiteral("%1 deve ter apenas números (informado \"%2\").").arg(campo, v));
        else if (v.size() > 18 || v.toLongLong() >= limite(n))
            falha(quem, QStringLiteral("%1 com mais de %2 dígitos (informado \"%3\").").arg(campo).arg(n).arg(v));
    }
    // A check digit of an agency or account: at most one character, a digit or a letter;
    // the banks write a remainder of 10 as a letter ("X" at Banco do Brasil and Caixa).
    void digito(const QString &valor, const QString &campo, const QString &quem = QString())
    {
        const QString v = valor.trimmed();
        if (v.size() > 1)
            falha(quem, QStringLiteral("%1 com mais de 1 caracteres (informado \"%2\").").arg(campo, v));
        else if (v.size() == 1 && !v[0].isDigit() && !(v[0].toUpper() >= QLatin1Char('A') && v[0].toUpper() <= QLatin1Char('Z')))
            falha(quem, QStringLiteral("%1 deve ser um número ou uma letra, como o X (informado \"%2\").").arg(campo, v));
    }
    // The person credited must be named.
    void nome(const QString &valor, const QString &quem)
    {
        if (valor.trimmed().isEmpty())
            falha(quem, QStringLiteral("Nome do favorecido não informado."));
    }
    // A person's CPF: required, its 11 digits and their check digits (a wrong digit is
    // refused by the bank, or credits someone else's registration).
    void cpf(const QString &valor, const QString &quem)
    {
        documento(valor, quem, DocumentoCPF, QStringLiteral("CPF não informado."));
    }
    // The paying company's CNPJ, written into the file and batch headers: required, its 14
    // digits and their check digits (the one validator: a repeated-digit number such as
    // "00000000000000" is refused like a wrong digit). The bank refuses such a file, or
    // debits and reports the credits under another company's registration.
    void cnpj(const QString &valor, const QString &quem)
    {
        documento(valor, quem, DocumentoCNPJ, QStringLiteral("CNPJ não informado, corrija no cadastro."));
    }
    // A value that must not pass its width.
    void largura(const QString &valor, int n, const QString &campo, const QString &quem = QString())
    {
        const QString v = valor.trimmed();
        if (v.size() > n)
            falha(quem, QStringLiteral("%1 com mais de %2 caracteres (informado \"%3\").").arg(campo).arg(n).arg(v));
    }
    // A text written into the file: no control character (TAB, line break, 0x00-0x1F,
    // 0x7F), which would break its record.
    void texto(const QString &valor, const QString &campo, const QString &quem = QString())
    {
        if (const QString t = TextoCaractereProibido(campo, valor); !t.isEmpty())
            falha(quem, t);
    }
    void falha(const QString &quem, const QString &texto)
    {
        if (m_erro.isEmpty())
            m_erro = quem.isEmpty() ? texto : quem + QStringLiteral(" - ") + texto;
    }
    bool ok() const { return m_erro.isEmpty(); }
    QString erro() const { return m_erro; }

private:
    // A CPF (11 digits) or CNPJ (14): required (naoInformado when empty), all its digits and
    // their check digits.
    void documento(const QString &valor, const QString &quem, TipoDocumento tipo, const QString &naoInformado)
    {
        const QString v = valor.trimmed();
        const QString sigla = tipo == DocumentoCPF ? QStringLiteral("CPF") : QStringLiteral("CNPJ");
        const int digitos = tipo == DocumentoCPF ? 11 : 14;
        if (v.isEmpty())
            falha(quem, naoInformado);
        else if (!soDigitos(v) || v.size() != digitos)
            falha(quem, QStringLiteral("%1 deve ter %2 números (informado \"%3\").").arg(sigla).arg(digitos).arg(v));
        else if (!DigitoCPF(v, tipo))
            falha(quem, TextoDigitoInvalido(sigla, v));
    }
    static qint64 limite(int n)
    {
        qint64 l = 1;
        for (int i = 0; i < n; ++i)
            l *= 10;
        return l;
    }
    QString m_erro;
};

// Who a fault of the company's data is about: the company by its name.
inline QString quemEmpresa(const QString &nome)
{
    return nome.trimmed().isEmpty() ? QStringLiteral("Empresa") : QStringLiteral("Empresa ") + nome.trimmed();
}

// Who a fault of the debit account's data is about: the account and its holder (the
// company's name when the account has none).
inline QString quemContaDebito(const QString &titular, const QString &nomeEmpresa)
{
    const QString dono = titular.trimmed().isEmpty() ? nomeEmpresa.trimmed() : titular.trimmed();
    return dono.isEmpty() ? QStringLiteral("Conta para débito") : QStringLiteral("Conta para débito de ") + dono;
}

// Who a fault of a person's row is about: the name, or the code when there is none.
inline QString quemE(const QString &nome, int matFun)
{
    return nome.trimmed().isEmpty() ? QStringLiteral("Funcionário %1").arg(matFun) : nome.trimmed();
}

// Writes the records (Windows-1252, CR LF after every record) whole or not at all,
// replacing an existing file; every record must have the layout's width.
bool GravaRegistros(const QStringList &linhas, int largura, const QString &caminho, QString *erro);

} // namespace zuzaz::remessa
