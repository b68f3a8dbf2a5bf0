#include "RecEntCTPS.h"

#include "ImpressoFuncionario.h"

#include "employees/ImpressosFuncionario.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"

namespace zuzaz {

using namespace report;
using namespace report::forma;

TFR_RecEntCTPS::TFR_RecEntCTPS(db::Connection &conexao, QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("FR_RecEntCTPS"));
    Funcionario_CDS = consultaFuncionario(this, conexao);
    Empresa_CDS = consultaEmpresa(this, conexao);

    RLReport1 = novoRelatorio(this, QStringLiteral("RECIBO DE ENTREGA DE CTPS"), Funcionario_CDS, 9);
    ReportSource *emp = RLReport1->source(Empresa_CDS);

    m_pagina = RLReport1->addBand(btDetail, 250, QStringLiteral("RLBand1"));
    const char *titulos[] = {"RECIBO DE ENTREGA DE CTPS", "COMPROVANTE DE DEVOLUÇÃO DA CARTEIRA PROFISSIONAL"};
    const char *declaracoes[][2] = {
        {"Recebemos a Carteira de Trabalho e Previdência Social acima identificada, para as anotações necessárias,",
         "e que será devolvida dentro do prazo de 48 horas, de acordo com a lei em vigor."},
        {"Recebi em devolução a Carteira Profissional acima identificada com as respectivas anotações", ""},
    };
    const char *assinaturas[] = {"Assinatura do Empregador", "Assinatura do Empregado"};
    for (int metade = 0; metade < 2; ++metade) {
        const double y = metade * 125;
        const QString s = QString::number(metade + 1);
        auto rotulo = [&](const QString &nome, const QRectF &mm, const QString &texto) {
            return m_pagina->addLabel(nome + s, mm.translated(0, y), texto);
        };
        m_pagina->addDBImage(QStringLiteral("Logo") + s, QRectF(0, 0, 25, 18).translated(0, y), emp, QStringLiteral("LOGO"));
        rotulo(QStringLiteral("Titulo"), {30, 4, 160, 7}, QString::fromUtf8(titulos[metade]))->setFont(QStringLiteral("Arial"), 12, true);
        m_pagina->addHLine(QStringLiteral("Linha") + s, 0, y + 20, 190);
        rotulo(QStringLiteral("Nome"), {0, 25, 190, 5}, QString());
        rotulo(QStringLiteral("Ctps"), {0, 31, 190, 5}, QString());
        if (metade == 0)
            rotulo(QStringLiteral("Decreto"), {0, 39, 190, 5},
                   QStringLiteral("Decreto Lei nr 229, de 28/02/1967 (Alterado o Art 29 da Lei 5.452 CLT)"));
        rotulo(QStringLiteral("Texto"), {0, 47, 190, 5}, QString::fromUtf8(declaracoes[metade][0]));
        rotulo(QStringLiteral("Texto2_"), {0, 52, 190, 5}, QString::fromUtf8(declaracoes[metade][1]));
        m_pagina->addDBText(QStringLiteral("Cidade") + s, QRectF(0, 66, 70, 5).translated(0, y), emp, QStringLiteral("CIDADE"),
                            Qt::AlignRight | Qt::AlignVCenter);
        rotulo(QStringLiteral("Data"), {72, 66, 100, 5}, QStringLiteral("___ / de _____________ de ______."));
        m_pagina->addHLine(QStringLiteral("Assinatura") + s, 55, y + 92, 80);
        rotulo(QStringLiteral("TAssinatura"), {55, 93, 80, 5}, QString::fromUtf8(assinaturas[metade]))
            ->setAlignment(Qt::AlignCenter);
        if (metade == 0)
            rotulo(QStringLiteral("Corte"), {0, 116, 190, 5},
                   QStringLiteral("- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -"));
    }
}

bool TFR_RecEntCTPS::abre(int empresa, int matfun)
{
    if (!abreFuncionario(*Funcionario_CDS, *Empresa_CDS, empresa, matfun))
        return false;
    ClientDataSet &f = *Funcionario_CDS;
    const QString nome = QStringLiteral("Nome           ") +
                         CodigoENome(int(f.fieldByName(QStringLiteral("CODIGO")).asInteger()),
                                     f.fieldByName(QStringLiteral("NOME")).asString());
    const QString ctps = QStringLiteral("CTPS/SERIE   ") + f.fieldByName(QStringLiteral("CTPS")).asString().trimmed() +
                         QStringLiteral(" / ") + f.fieldByName(QStringLiteral("SERIE")).asString().trimmed();
    for (const QString &s : {QStringLiteral("1"), QStringLiteral("2")}) {
        elemento<Label>(m_pagina, QStringLiteral("Nome") + s)->setCaption(nome);
        elemento<Label>(m_pagina, QStringLiteral("Ctps") + s)->setCaption(ctps);
    }
    return true;
}

} // namespace zuzaz
