#include "PrintAutEmprest.h"

#include "ImpressoFuncionario.h"

#include "employees/ImpressosFuncionario.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"
#include "platform/report/StandardPageHeader.h"

namespace zuzaz {

using namespace report;
using namespace report::forma;

TFR_PrintAutEmprest::TFR_PrintAutEmprest(db::Connection &conexao, QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintAutEmprest"));
    Funcionario_CDS = consultaFuncionario(this, conexao);
    Funcionario_CDS->persistentField(QStringLiteral("PERCEN_EMP")).setDisplayFormat(QStringLiteral("#,##0.00"));
    Empresa_CDS = consultaEmpresa(this, conexao);

    const QString titulo = QStringLiteral("AUTORIZAÇÃO PARA CONCESÃO DE EMPRESTIMO CONSIGNADO");
    RLReport1 = novoRelatorio(this, titulo, Funcionario_CDS, 10);
    ReportSource *src = RLReport1->source(Funcionario_CDS);

    report::StandardHeaderOptions o;
    o.title = titulo;
    o.company = RLReport1->source(Empresa_CDS);
    o.referenceLines = 0;
    o.captionHeight = 0;
    o.lastPageNumber = true;
    addStandardPageHeader(*RLReport1, o);

    m_pagina = RLReport1->addBand(btDetail, 150, QStringLiteral("RLBand2"));
    poe(m_pagina, src, {
        texto("RLLabel1", {0, 4, 190, 7}, "AUTORIZAÇÃO", Centro, 13, true),
        texto("RLLabel2", {0, 16, 190, 5}, "Autorizamos,"),
        texto("Banco", {0, 22, 190, 5}, "", Esq, 0, true),
        caixa("RLDraw1", {0, 31, 190, 35}),
        texto("RLLabel3", {2, 32, 186, 5}, "INDETIFICAÇÃO DO FUNCIONÁRIO", Centro, 0, true),
        texto("RLLabel4", {2, 39, 35, 5}, "Matricula/Nome"),
        campo("RLDBText1", {37, 39, 18, 5}, "CODIGO"),
        campo("RLDBText2", {55, 39, 130, 5}, "NOME", Esq, 0, true),
        texto("RLLabel5", {2, 45, 35, 5}, "Admissão"),
        campo("RLDBText3", {37, 45, 30, 5}, "ADMISSAO"),
        texto("RLLabel6", {100, 45, 20, 5}, "CPF"),
        campo("RLDBText4", {120, 45, 40, 5}, "CPF"),
        texto("RLLabel7", {2, 52, 35, 5}, "Renda Mensal"),
        texto("Renda", {37, 52, 35, 5}, "", Dir),
        texto("RLLabel8", {100, 52, 45, 5}, "% Comprometimento"),
        campo("RLDBText5", {145, 52, 25, 5}, "PERCEN_EMP", Dir),
        texto("RLLabel9", {2, 59, 35, 5}, "Já Comprometido"),
        texto("JaComp", {37, 59, 35, 5}, "", Dir),
        texto("RLLabel10", {100, 59, 45, 5}, "Disponivel"),
        texto("Disp", {145, 59, 25, 5}, "", Dir),
        texto("RLLabel11", {0, 82, 190, 5},
              "Conceder ao funcionário acima identificado, um emnprestimo na modalidade CONSIGNADO, obedecendo o  limite "),
        texto("RLLabel12", {0, 87, 190, 5}, "de comprometimento de sua renda mensal conforme descrito acima."),
        texto("LocalData", {0, 100, 190, 5}, "", Dir),
        linha("RLDraw2", 55, 130, 80),
    });
    m_pagina->addDBText(QStringLiteral("RLDBText6"), {55, 131, 80, 5}, RLReport1->source(Empresa_CDS),
                        QStringLiteral("NOME"), Qt::AlignCenter);
}

bool TFR_PrintAutEmprest::abre(const DadosAutorizacao &d)
{
    if (!abreFuncionario(*Funcionario_CDS, *Empresa_CDS, d.empresa, d.matfun))
        return false;
    auto poeTexto = [&](const char *nome, const QString &texto) {
        elemento<Label>(m_pagina, QString::fromLatin1(nome))->setCaption(texto);
    };
    poeTexto("Banco", QStringLiteral("Ao banco ") + d.banco);
    poeTexto("Renda", d.rendaMensal.toBrazilian());
    poeTexto("JaComp", d.jaComprometido);
    poeTexto("Disp", d.disponivel);
    poeTexto("LocalData",
             LocalDataAutorizacao(Empresa_CDS->fieldByName(QStringLiteral("CIDADE")).asString(), d.hoje));
    return true;
}

} // namespace zuzaz
