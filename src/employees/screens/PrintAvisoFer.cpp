#include "PrintAvisoFer.h"

#include "DataImpressa.h"

#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"

#include <QFont>

namespace zuzaz {

using namespace report;
using namespace report::forma;

TFR_PrintAvisoFer::TFR_PrintAvisoFer(db::Connection &conexao, QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintAvisoFer"));
    Recibo_CDS = new ClientDataSet(QStringLiteral("Recibo_CDS"), this);
    Recibo_CDS->setConnection(&conexao);
    Recibo_CDS->setCommandText(QStringLiteral(
        "SELECT R.INIAQU, R.FIMAQU, R.INIG01, R.FIMG01, R.DIAS01, F.CODIGO, F.NOME, F.CTPS, F.SERIE, F.ADMISSAO, "
        "F.CPF, E.RSOCIAL, E.CIDADE FROM RECFER R "
        "JOIN FUNCIONARIOS F ON F.CODIGO = R.MATFUN AND F.EMP = R.EMPRESA "
        "JOIN EMPRESA E ON E.CODIGO = R.EMPRESA "
        "WHERE R.MATFUN = :WMAT AND R.EMPRESA = :WEMP AND R.INIG01 = :WINI"));

    RLReport1 = new Report(this);
    RLReport1->setObjectName(QStringLiteral("RLReport1"));
    RLReport1->setTitle(QStringLiteral("AVISO DE FÉRIAS"));
    RLReport1->setDataSource(Recibo_CDS);
    RLReport1->setFont(QFont(QStringLiteral("Liberation Sans"), 8));

    // Both copies are texts of the one row, filled by abre().
    m_pagina = RLReport1->addBand(btDetail, 265, QStringLiteral("RLBand1"));
    for (int via = 0; via < 2; ++via) {
        const double y = via * 135;
        const QString s = QString::number(via + 1);
        auto rotulo = [&](const QString &nome, const QRectF &mm, const QString &texto, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
            return m_pagina->addLabel(nome + s, mm.translated(0, y), texto, a);
        };
        rotulo(QStringLiteral("Titulo"), {0, 0, 190, 7}, QStringLiteral("AVISO DE FÉRIAS"), Qt::AlignCenter)->setBold(true);
        m_pagina->addHLine(QStringLiteral("Linha") + s, 0, y + 8.5, 190);
        rotulo(QStringLiteral("Empresa"), {0, 10, 190, 4.5}, QString());
        rotulo(QStringLiteral("Funcionario"), {0, 14.5, 190, 4.5}, QString());
        rotulo(QStringLiteral("Ctps"), {0, 19, 190, 4.5}, QString());
        rotulo(QStringLiteral("Cpf"), {0, 23.5, 190, 4.5}, QString());
        rotulo(QStringLiteral("TAquis"), {0, 31, 55, 4.5}, QStringLiteral("Período Aquisitivo"))->setBold(true);
        rotulo(QStringLiteral("TGozo"), {60, 31, 55, 4.5}, QStringLiteral("Período de Gozo"))->setBold(true);
        rotulo(QStringLiteral("TDias"), {120, 31, 40, 4.5}, QStringLiteral("Quantidade de Dias "))->setBold(true);
        rotulo(QStringLiteral("Aquis"), {0, 36, 55, 4.5}, QString());
        rotulo(QStringLiteral("Gozo"), {60, 36, 55, 4.5}, QString());
        rotulo(QStringLiteral("Dias"), {120, 36, 40, 4.5}, QString());
        rotulo(QStringLiteral("Texto1"), {0, 45, 190, 4.5},
               QStringLiteral("       Comunicamos-lhe que, de acordo com a Lei, ser-lhe-ão concedidas férias relativa ao "
                              "período acima descrito, "));
        rotulo(QStringLiteral("Texto2"), {0, 49.5, 190, 4.5},
               QStringLiteral("Favor apresentar sua Carteira de Trabalho e Previdência Social para as devidas anotações."));
        rotulo(QStringLiteral("Data"), {0, 58, 190, 4.5}, QString());
        for (int a = 0; a < 3; ++a)
            m_pagina->addHLine(QStringLiteral("Assinatura%1_%2").arg(a).arg(s), a * 67.5, y + 80, 55);
        rotulo(QStringLiteral("Diretor"), {0, 81, 55, 4}, QStringLiteral("Diretor(a) Presidente"), Qt::AlignCenter);
        rotulo(QStringLiteral("Empregado"), {67.5, 81, 55, 4}, QStringLiteral("Empregado"), Qt::AlignCenter);
        rotulo(QStringLiteral("Menor"), {135, 81, 55, 4}, QStringLiteral("Resp. Quando Menor"), Qt::AlignCenter);
        rotulo(QStringLiteral("Via"), {135, 90, 55, 4.5},
               via == 0 ? QStringLiteral("Via do Empregador") : QStringLiteral("Via do Empregado"),
               Qt::AlignRight | Qt::AlignVCenter)
            ->setBold(true);
    }
}

bool TFR_PrintAvisoFer::abre(int matFun, const QDate &inig01)
{
    ClientDataSet &r = *Recibo_CDS;
    r.close();
    r.paramByName(QStringLiteral("WMAT")).setAsInteger(matFun);
    r.paramByName(QStringLiteral("WEMP")).setAsInteger(sessao().CodEmpresa);
    r.paramByName(QStringLiteral("WINI")).setValue(inig01);
    r.open();
    if (r.isEmpty())
        return false;
    auto t = [&](const char *n) { return r.fieldByName(QString::fromLatin1(n)).asString().trimmed(); };
    auto d = [&](const char *n) { return dataBr(r.fieldByName(QString::fromLatin1(n)).asDate()); };
    auto poeTexto = [&](const QString &nome, int via, const QString &texto) {
        elemento<Label>(m_pagina, nome + QString::number(via))->setCaption(texto);
    };
    const QString dataLinha = t("CIDADE") + QStringLiteral("   _______ de _________________ de __________.");
    // the employer's copy
    poeTexto(QStringLiteral("Empresa"), 1, QStringLiteral("Empresa.....: ") + t("RSOCIAL"));
    poeTexto(QStringLiteral("Funcionario"), 1, QStringLiteral("Funcionário..: ") + t("CODIGO") + QLatin1Char(' ') + t("NOME"));
    poeTexto(QStringLiteral("Ctps"), 1,
             QStringLiteral("CTPS/Série..: ") + t("CTPS") + QLatin1Char(' ') + t("SERIE") +
                 QStringLiteral("      Admissão...... ") + d("ADMISSAO"));
    poeTexto(QStringLiteral("Cpf"), 1, QStringLiteral("CPF.............: ") + t("CPF"));
    // the employee's copy
    poeTexto(QStringLiteral("Empresa"), 2, QStringLiteral("Empresa......: ") + t("RSOCIAL"));
    poeTexto(QStringLiteral("Funcionario"), 2, QStringLiteral("Suncionário..:       ") + t("CODIGO") + QStringLiteral("  ") + t("NOME"));
    poeTexto(QStringLiteral("Ctps"), 2, QStringLiteral("CTPS/Série...: ") + t("CTPS") + QStringLiteral("   ") + t("SERIE"));
    poeTexto(QStringLiteral("Cpf"), 2,
             QStringLiteral("CPF.............:") + t("CPF") + QStringLiteral("      Admissão.....: ") + d("ADMISSAO"));
    for (int via = 1; via <= 2; ++via) {
        poeTexto(QStringLiteral("Aquis"), via, d("INIAQU") + QStringLiteral("    ") + d("FIMAQU"));
        poeTexto(QStringLiteral("Gozo"), via, d("INIG01") + QStringLiteral("    ") + d("FIMG01"));
        poeTexto(QStringLiteral("Dias"), via, t("DIAS01"));
        poeTexto(QStringLiteral("Data"), via, dataLinha);
    }
    return true;
}

} // namespace zuzaz
