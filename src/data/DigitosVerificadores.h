#pragma once

#include <QString>

// Check digits of the Brazilian document numbers the system stores (CPF, CNPJ,
// PIS) and of bank accounts at bank 237. Numbers are texts of decimal digits only;
// blanks around them (the padding of a fixed-width column) are ignored. A number
// with any other character is refused (false), never an error.
namespace zuzaz {

enum TipoDocumento { DocumentoCPF = 0, DocumentoCNPJ = 1 };

inline const QString TextoPISCurto = QStringLiteral("Numero do PIS não pode ter menos de 11 digitos");

// CPF (kind 0, 11 digits) or CNPJ (kind 1, 14 digits) by the published modulo-11
// rules; a number of one repeated digit ("11111111111", "00000000000000") is refused
// like a wrong check digit, here and for the PIS below. An empty number is accepted; a number of 10 characters or fewer, a CNPJ
// of fewer than 14, and any other kind are refused. Characters after the check
// digits are not looked at.
bool DigitoCPF(const QString &numero, int tipo);

// PIS/PASEP/NIT (11 digits): a number of 10 characters or fewer shows
// "Numero do PIS não pode ter menos de 11 digitos" and is refused.
bool DigitoPIS(const QString &pis);

// The same rule without a message (an empty number is refused).
bool ValidaPIS(const QString &pis);

// Bank 237: true when the informed digit is the one computed from the account
// (weights 2 to 9 from the last account digit leftwards; 11 - sum mod 11, "0" when
// above 9). An empty account, an account of more than 8 digits and an informed
// digit that is not one character are refused.
bool DigitoConta(const QString &conta, const QString &digitoInformado);

// The check digits that complete a number (tests, demo data and look-ups): the 2
// digits of a CPF of 9 digits or a CNPJ of 12, the digit of a PIS of 10 and of an
// account. Empty when the base has the wrong length or is not all digits.
QString CalculaDigitosCPF(const QString &base9);
QString CalculaDigitosCNPJ(const QString &base12);
QString CalculaDigitoPIS(const QString &base10);
QString CalculaDigitoConta(const QString &conta);

// A CPF, CNPJ or PIS/NIS/NIT of its full length, digits only, whose check digits do
// not match: what a bank or government file refuses. The files say it before their
// first byte, naming who the number belongs to.
inline QString TextoDigitoInvalido(const QString &campo, const QString &numero)
{
    return QStringLiteral("%1 com dígito verificador inválido (informado \"%2\"), corrija no cadastro.")
        .arg(campo, numero.trimmed());
}

} // namespace zuzaz
