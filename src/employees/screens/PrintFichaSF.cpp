/*
 * Lays out the family allowance sheet and opens its data for one employee. The page is built from
 * a band for the employee and company, a subdetail with one row per dependant, and a second detail
 * band of blanks. Printed values come straight from fields, so abre just opens the datasets and
 * has no labels to fill. The one piece of state is m_num, which the employee's band resets and
 * each dependant's row advances.
 */
#include "PrintFichaSF.h"

#include "ImpressoFuncionario.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"
#include "platform/report/StandardPageHeader.h"

namespace zuzaz {

using namespace report;
using namespace report::forma;

TFR_PrintFichaSF::TFR_PrintFichaSF(db::Connection &conexao, QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintFichaSF"));
    // Created before the report because the report and its sources are built on these pointers.
    // The connection is passed on and not kept, as abre works through the datasets alone.
    Funcionario_CDS = consultaFuncionario(this, conexao);
    Empresa_CDS = consultaEmpresa(this, conexao);
    Depend_CDS = consultaDependentes(this, conexao);

    RLReport1 = novoRelatorio(this, QStringLiteral("FICHA DE SALÁRIO FAMILIA"), Funcionario_CDS, 8, true);
    ReportSource *src = RLReport1->source(Funcionario_CDS);
    ReportSource *emp = RLReport1->source(Empresa_CDS);
    ReportSource *dep = RLReport1->source(Depend_CDS);

    cabecalhoPadrao(*RLReport1, Empresa_CDS, QStringLiteral("FICHA DE SALÁRIO FAMILIA"));

    Band *func = RLReport1->addBand(btDetail, 30, QStringLiteral("RLBand2"));
    poe(func, src, {
        texto("RLLabel1", {0, 0, 20, 4.5}, "Empregado..:"),
        campo("RLDBText1", {20, 0, 100, 4.5}, "NOME", Esq, 0, true),
        texto("RLLabel2", {125, 0, 18, 4.5}, "Registro..:"),
        campo("RLDBText2", {143, 0, 20, 4.5}, "CODIGO"),
        texto("RLLabel3", {0, 5, 16, 4.5}, "Admissão"),
        campo("RLDBText3", {16, 5, 22, 4.5}, "ADMISSAO"),
        texto("RLLabel4", {42, 5, 22, 4.5}, "Desligamento"),
        campo("RLDBText4", {64, 5, 22, 4.5}, "DESLIG"),
        texto("RLLabel5", {90, 5, 25, 4.5}, "CTPS Nª/Série"),
        campo("RLDBText5", {115, 5, 18, 4.5}, "CTPS"),
        texto("RLLabel6", {133, 5, 3, 4.5}, "/"),
        campo("RLDBText6", {136, 5, 15, 4.5}, "SERIE"),
    });
    // A second call on the same band, because poe binds its fields to a single source: ENDERECO,
    // BAIRRO and CNPJ here are the company's. The column headings at 25.5 end at 30, the bottom of
    // the band, next to the first dependant's row.
    poe(func, emp, {
        texto("RLLabel7", {0, 10, 16, 4.5}, "CNPJ"),
        campo("RLDBText7", {16, 10, 40, 4.5}, "CNPJ"),
        texto("RLLabel8", {60, 10, 16, 4.5}, "Endereço"),
        campo("RLDBText8", {76, 10, 100, 4.5}, "ENDERECO"),
        texto("RLLabel9", {0, 15, 25, 4.5}, "Bairro/Cidade"),
        campo("RLDBText9", {25, 15, 60, 4.5}, "BAIRRO"),
        campo("RLDBText10", {87, 15, 60, 4.5}, "CIDADE"),
        texto("RLLabel10", {0, 21, 277, 4.5}, "FILHOS MEROES DE 14 ANOS ", Esq, 0, true),
        texto("RLLabel11", {0, 25.5, 10, 4.5}, "NUM", Esq, 7, true),
        texto("RLLabel12", {10, 25.5, 55, 4.5}, "NOME DO FILHO", Esq, 7, true),
        texto("RLLabel13", {65, 25.5, 17, 4.5}, "DT. NASCTO", Esq, 7, true),
        texto("RLLabel14", {82, 25.5, 35, 4.5}, "LOCAL NASCTO", Esq, 7, true),
        texto("RLLabel15", {117, 25.5, 40, 4.5}, "CARTÓRIO", Esq, 7, true),
        texto("RLLabel16", {157, 25.5, 18, 4.5}, "N REGISTRO", Esq, 7, true),
        texto("RLLabel17", {175, 25.5, 15, 4.5}, "N. LIVRO", Esq, 7, true),
        texto("RLLabel18", {190, 25.5, 15, 4.5}, "N. ZUZAZ", Esq, 7, true),
        texto("RLLabel19", {205, 25.5, 20, 4.5}, "DT. ENTREGA ", Esq, 7, true),
        texto("RLLabel20", {225, 25.5, 18, 4.5}, "DT. BAIXA", Esq, 7, true),
        texto("RLLabel21", {243, 25.5, 34, 4.5}, "VISTO DA FICALIZAÇÃO", Esq, 7, true),
    });
    // Restarts the numbering each time the employee's band prints. Without it, a second run of the
    // same object would carry on from the last number, say 4 after three children.
    func->setBeforePrint([this](Band *, bool &) { m_num = 0; });

    SubDetail *filhos = RLReport1->addSubDetail(Depend_CDS, QStringLiteral("RLSubDetail1"));
    Band *linhaFilho = filhos->addBand(btDetail, 5, QStringLiteral("RLBand3"));
    // The column positions repeat those of the headings RLLabel11 to RLLabel21 in the band above,
    // so change both together. The delivery date and the inspection mark are fixed blanks in each
    // row, to be completed by hand.
    poe(linhaFilho, dep, {
        campo("RLDBText11", {0, 0, 10, 5}, "CODIGO"),
        campo("RLDBText12", {10, 0, 55, 5}, "NOME"),
        campo("RLDBText13", {65, 0, 17, 5}, "NASCTO"),
        campo("RLDBText14", {82, 0, 35, 5}, "LOCAL"),
        campo("RLDBText15", {117, 0, 40, 5}, "CARTORIO"),
        campo("RLDBText16", {157, 0, 18, 5}, "REGISTRO"),
        campo("RLDBText17", {175, 0, 15, 5}, "LIVRO"),
        campo("RLDBText18", {190, 0, 15, 5}, "ZUZAZ"),
        texto("RLLabel22", {205, 0, 20, 5}, "___/___/_____"),
        campo("RLDBText19", {225, 0, 18, 5}, "BAIXA"),
        texto("RLLabel23", {243, 0, 34, 5}, "____________________"),
    });
    // The field's own value is replaced by the running number: dependants with codes 3 and 7 print
    // as 1 and 2. The increment comes before the use, so a counter reset to 0 gives 1 first. It
    // counts calls of this callback, so nothing else should advance m_num.
    elemento<DBText>(linhaFilho, QStringLiteral("RLDBText11"))->setBeforePrint([this](Element *, QString &t, bool &) {
        t = QString::number(++m_num);
    });

    Band *brancos = RLReport1->addBand(btDetail, 95, QStringLiteral("RLBand4"));
    // These elements read no field; src is there because poe takes a source. Numbers 26 to 30 and
    // 32 to 37 are skipped in the label names because the two loops below use them.
    poe(brancos, src, {
        linha("RLDraw1", 0, 1, 277),
        texto("RLLabel24", {0, 2, 130, 4.5}, "VALOR DE UM SALÁRIO FAMILIA ", Esq, 0, true),
        texto("RLLabel25", {0, 7, 130, 4.5}, "N Admissão  ____/____/________                 R$ _________________"),
        texto("RLLabel31", {140, 2, 137, 4.5}, "VALOR TOTAL DOS SALÁRIOS - FAMILIA A PAGAR", Esq, 0, true),
        texto("RLLabel38", {0, 38, 277, 4.5}, "CONTROLE DE VACINAS OBRIGATÓRIAS NO PRIMEIRO ANO DE VIDA", Esq, 0, true),
        texto("RLLabel39", {0, 43, 20, 4.5}, "CÓDIGO", Esq, 7, true),
        texto("RLLabel40", {20, 43, 100, 4.5}, "NOME DA VACINA", Esq, 7, true),
        texto("RLLabel41", {120, 43, 30, 4.5}, "DATA", Esq, 7, true),
        texto("RLLabel42", {150, 43, 60, 4.5}, "VISTO", Esq, 7, true),
        linha("RLDraw2", 0, 48, 210), linha("RLDraw3", 0, 53, 210), linha("RLDraw4", 0, 58, 210),
        texto("RLLabel43", {0, 62, 277, 4.5}, "OBSERVAÇÕES", Esq, 0, true),
        linha("RLDraw5", 0, 72, 277), linha("RLDraw6", 0, 79, 277), linha("RLDraw7", 0, 86, 277),
        linha("RLDraw8", 0, 93, 277),
    });
    // Creates RLLabel26 to RLLabel30 at 11.5, 16, 20.5, 25 and 29.5, continuing the admission line
    // at 7 in steps of 4.5. The last one ends at 34, clear of the vaccine title at 38.
    for (int i = 0; i < 5; ++i)
        brancos->addLabel(QStringLiteral("RLLabel%1").arg(26 + i), {0, 11.5 + 4.5 * i, 130, 4.5},
                          QStringLiteral("Alterado em  ____/____/________       Para    R$ _________________"));
    // Creates RLLabel32 to RLLabel37 from 7 to 29.5, so these six lines stand level with the
    // admission line and the five changes on the left.
    for (int i = 0; i < 6; ++i)
        brancos->addLabel(QStringLiteral("RLLabel%1").arg(32 + i), {140, 7 + 4.5 * i, 137, 4.5},
                          QStringLiteral("A Partir de ____/____/______   R$  _______________"));
}

bool TFR_PrintFichaSF::abre(int empresa, int matfun)
{
    // The dependants are opened after the employee is found; on false their dataset is left as it
    // was, and the caller should not print.
    if (!abreFuncionario(*Funcionario_CDS, *Empresa_CDS, empresa, matfun))
        return false;
    abreDependentes(*Depend_CDS, empresa, matfun);
    return true;
}

} // namespace zuzaz
