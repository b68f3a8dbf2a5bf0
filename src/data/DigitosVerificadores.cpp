#include "DigitosVerificadores.h"

#include "RotinasTexto.h"
#include "platform/ui/Prompter.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace zuzaz {

namespace {

bool soDigitos(const QString &texto)
{
    for (QChar ch : texto)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

// "111.111.111-11", "00000000000000": the check digits of a number of one repeated digit
// come out right, but the Receita Federal and the Caixa never issue one (eSocial refuses
// them as invalid CPF, CNPJ and NIS).
bool umSoDigito(const QString &digitos)
{
    return !digitos.isEmpty() && digitos.count(digitos.at(0)) == digitos.size();
}

int digito(QChar ch)
{
    return ch.unicode() - u'0';
}

// 11 - (sum of digit * weight) mod 11, 0 when 10 or more.
int moduloOnze(const QString &digitos, std::span<const int> pesos)
{
    int soma = 0;
    for (std::size_t i = 0; i < pesos.size(); ++i)
        soma += digito(digitos.at(qsizetype(i))) * pesos[i];
    const int x = 11 - soma % 11;
    return x >= 10 ? 0 : x;
}

constexpr std::array<int, 9> PesosCPF1 = {10, 9, 8, 7, 6, 5, 4, 3, 2};
constexpr std::array<int, 10> PesosCPF2 = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
constexpr std::array<int, 12> PesosCNPJ1 = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
constexpr std::array<int, 13> PesosCNPJ2 = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
// Digit 1 x 3, digit 2 x 2, digit 3 x 9 ... digit 10 x 2.
constexpr std::array<int, 10> PesosPIS = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
constexpr int MaximoDigitosConta = 8;

QString digitosDuplos(const QString &base, std::span<const int> pesos1, std::span<const int> pesos2)
{
    const int x = moduloOnze(base, pesos1);
    const int y = moduloOnze(base + QChar(u'0' + x), pesos2);
    return QString(QChar(u'0' + x)) + QChar(u'0' + y);
}

bool pisValido(const QString &pis)
{
    if (pis.size() < 11 || !soDigitos(pis.left(11)) || umSoDigito(pis.left(11)))
        return false;
    return CalculaDigitoPIS(pis.left(10)) == pis.mid(10, 1);
}

} // namespace

QString CalculaDigitosCPF(const QString &base9)
{
    if (base9.size() != 9 || !soDigitos(base9))
        return QString();
    return digitosDuplos(base9, PesosCPF1, PesosCPF2);
}

QString CalculaDigitosCNPJ(const QString &base12)
{
    if (base12.size() != 12 || !soDigitos(base12))
        return QString();
    return digitosDuplos(base12, PesosCNPJ1, PesosCNPJ2);
}

QString CalculaDigitoPIS(const QString &base10)
{
    if (base10.size() != 10 || !soDigitos(base10))
        return QString();
    int soma = 0;
    for (int i = 0; i < 10; ++i)
        soma += digito(base10.at(i)) * PesosPIS[i];
    const int r = soma % 11;
    return QString(QChar(u'0' + (r > 1 ? 11 - r : 0)));
}

QString CalculaDigitoConta(const QString &conta)
{
    if (conta.isEmpty() || conta.size() > MaximoDigitosConta || !soDigitos(conta))
        return QString();
    int soma = 0;
    int peso = 2;
    for (qsizetype i = conta.size() - 1; i >= 0; --i)
        soma += digito(conta.at(i)) * peso++;
    const int dv = 11 - soma % 11;
    return QString(QChar(dv > 9 ? u'0' : char16_t(u'0' + dv)));
}

bool DigitoCPF(const QString &numero, int tipo)
{
    const QString n = TrimBrancos(numero);
    if (n.isEmpty())
        return true;
    if (n.size() <= 10)
        return false;
    switch (tipo) {
    case DocumentoCPF:
        return soDigitos(n.left(11)) && !umSoDigito(n.left(11)) && CalculaDigitosCPF(n.left(9)) == n.mid(9, 2);
    case DocumentoCNPJ:
        return n.size() >= 14 && soDigitos(n.left(14)) && !umSoDigito(n.left(14))
               && CalculaDigitosCNPJ(n.left(12)) == n.mid(12, 2);
    default:
        return false;
    }
}

bool DigitoPIS(const QString &pis)
{
    const QString n = TrimBrancos(pis);
    if (n.size() <= 10) {
        ShowMessage(TextoPISCurto);
        return false;
    }
    return pisValido(n);
}

bool ValidaPIS(const QString &pis)
{
    return pisValido(TrimBrancos(pis));
}

bool DigitoConta(const QString &conta, const QString &digitoInformado)
{
    const QString c = TrimBrancos(conta);
    const QString d = TrimBrancos(digitoInformado);
    if (c.isEmpty() || d.size() != 1)
        return false;
    const QString calculado = CalculaDigitoConta(c);
    return !calculado.isEmpty() && calculado == d;
}

} // namespace zuzaz
