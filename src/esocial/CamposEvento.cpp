#include "CamposEvento.h"

#include "data/DigitosVerificadores.h"
#include "data/RotinasTexto.h"
#include "platform/dataset/Field.h"
#include "platform/ui/Prompter.h"

#include <QRegularExpression>

namespace zuzaz {

void confereDocumento(QStringList &faltas, const QString &numero, Documento tipo, const QString &rotulo,
                      bool obrigatorio)
{
    const QString n = numero.trimmed();
    if (n.isEmpty()) {
        if (obrigatorio)
            faltas << rotulo;
        return;
    }
    const bool valido = SoDigitos(n) == n
                        && (tipo == Documento::CNPJ ? n.size() == 14 && DigitoCPF(n, DocumentoCNPJ)
                            : tipo == Documento::CPF ? n.size() == 11 && DigitoCPF(n, DocumentoCPF)
                                                     : n.size() == 11 && ValidaPIS(n));
    if (!valido)
        faltas << QStringLiteral("%1 válido (o informado, %2, tem dígito verificador errado)").arg(rotulo, n);
}

void confereInscricaoEmpregador(QStringList &faltas, const QString &nrInsc, const QString &rotulo, bool obrigatorio)
{
    confereDocumento(faltas, nrInsc, nrInsc.trimmed().size() == 11 ? Documento::CPF : Documento::CNPJ, rotulo,
                     obrigatorio);
}

void faltasDocumentosTrabalhador(QStringList &faltas, const QString &cnpj, const QString &cpf)
{
    // The layouts' TS_cnpj / TS_cpf: 14 and 11 digits; eSocial refuses wrong check digits.
    confereDocumento(faltas, cnpj, Documento::CNPJ, QStringLiteral("CNPJ da empresa"));
    confereDocumento(faltas, cpf, Documento::CPF, QStringLiteral("CPF do funcionário"));
}

QString textoCampo(const Field &f)
{
    if (f.isNull())
        return QString();
    if (f.dataType() == FieldType::Date || f.dataType() == FieldType::DateTime)
        return f.asDate().toString(QStringLiteral("dd/MM/yyyy"));
    QString s = f.asString();
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

QString codigoDaOpcao(const QString &armazenado, std::initializer_list<std::pair<const char *, const char *>> opcoes)
{
    const QString v = armazenado.trimmed();
    for (const auto &o : opcoes) {
        if (v.compare(QString::fromUtf8(o.first).trimmed(), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(o.second);
    }
    return armazenado;
}

bool validadeValida(const QString &valor)
{
    static const QRegularExpression forma(QStringLiteral("^(19|20)\\d\\d-(0[1-9]|1[0-2])$"));
    return forma.match(valor.trimmed()).hasMatch();
}

void FaltasEvento::exige(const QString &rotulo, const QString &valor)
{
    if (valor.trimmed().isEmpty())
        m_itens << QStringLiteral("falta ") + rotulo;
}

void FaltasEvento::validade(const QString &rotulo, const QString &valor, bool obrigatoria)
{
    if (valor.trimmed().isEmpty()) {
        if (obrigatoria)
            m_itens << QStringLiteral("falta ") + rotulo;
        return;
    }
    if (!validadeValida(valor))
        m_itens << rotulo + QStringLiteral(" \"") + valor + QStringLiteral("\" deve estar na forma AAAA-MM");
}

void RecusaEvento::registra(const QString &quem, const FaltasEvento &faltas)
{
    if (!faltas.vazio())
        m_linhas << quem + QStringLiteral(": ") + faltas.itens().join(QStringLiteral(", "));
}

QString RecusaEvento::mensagem() const
{
    return QStringLiteral("Evento ") + m_evento + QStringLiteral(" não gerado.\n") + m_linhas.join(QLatin1Char('\n'));
}

bool RecusaEvento::confere() const
{
    if (!recusado())
        return true;
    ShowMessage(mensagem());
    return false;
}

} // namespace zuzaz
