#include "PrintFicFuncional.h"

#include "ImpressoFuncionario.h"

#include "employees/ImpressosFuncionario.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"
#include "platform/report/StandardPageHeader.h"

namespace zuzaz {

using namespace report;
using namespace report::forma;

TFR_PrintFicFuncional::TFR_PrintFicFuncional(db::Connection &conexao, QObject *owner)
    : QObject(owner)
    , m_conexao(conexao)
{
    setObjectName(QStringLiteral("FR_PrintFicFuncional"));
    Funcionario_CDS = consultaFuncionario(this, conexao);
    Empresa_CDS = consultaEmpresa(this, conexao);
    HistSala_CDS = new ClientDataSet(QStringLiteral("HistSala_CDS"), this);
    HistSala_CDS->setConnection(&conexao);
    HistSala_CDS->setCommandText(QStringLiteral(
        "SELECT DATA, FUNCAO, MOTIVO, VL_SALARIO FROM FUNCIONARIOS_SAL WHERE MATFUN = :WMAT AND EMPRESA = :WEMP "
        "ORDER BY DATA, CODIGO"));
    HistSala_CDS->persistentField(QStringLiteral("VL_SALARIO")).setDisplayFormat(QStringLiteral("#,##0.00"));
    MovSetor_CDS = new ClientDataSet(QStringLiteral("MovSetor_CDS"), this);
    MovSetor_CDS->setConnection(&conexao);
    MovSetor_CDS->setCommandText(QStringLiteral(
        "SELECT M.DATA, M.CODSET, S.NOMESETOR FROM SETOR_MOV M "
        "LEFT JOIN SETORES S ON (S.CODIGO = M.CODSET AND S.EMPRESA = M.EMPRESA) "
        "WHERE M.MATFUN = :WMAT AND M.EMPRESA = :WEMP ORDER BY M.DATA, M.CODIGO"));

    RLReport1 = novoRelatorio(this, QStringLiteral("FICHA FUNCIONAL"), Funcionario_CDS);
    ReportSource *src = RLReport1->source(Funcionario_CDS);
    ReportSource *hs = RLReport1->source(HistSala_CDS);
    ReportSource *ms = RLReport1->source(MovSetor_CDS);

    cabecalhoPadrao(*RLReport1, Empresa_CDS, QStringLiteral("FICHA FUNCIONAL"));

    m_funcionario = RLReport1->addBand(btDetail, 13, QStringLiteral("RLBand2"));
    poe(m_funcionario, src, {
        texto("RLLabel1", {0, 0, 14, 4.5}, "CÓDIGO", Esq, 7, true),
        texto("RLLabel2", {14, 0, 62, 4.5}, "NOME", Esq, 7, true),
        texto("RLLabel3", {76, 0, 20, 4.5}, "ADMISSÃO", Esq, 7, true),
        texto("RLLabel4", {96, 0, 24, 4.5}, "CTPS\\SÉRIE", Esq, 7, true),
        texto("RLLabel5", {120, 0, 24, 4.5}, "CPF", Esq, 7, true),
        texto("RLLabel6", {144, 0, 22, 4.5}, "RG", Esq, 7, true),
        texto("RLLabel7", {166, 0, 24, 4.5}, "PIS", Esq, 7, true),
        campo("RLDBText1", {0, 5, 14, 4.5}, "CODIGO"),
        campo("RLDBText2", {14, 5, 62, 4.5}, "NOME", Esq, 0, true),
        campo("RLDBText3", {76, 5, 20, 4.5}, "ADMISSAO"),
        texto("Ctps", {96, 5, 24, 4.5}, ""),
        campo("RLDBText5", {120, 5, 24, 4.5}, "CPF"),
        campo("RLDBText6", {144, 5, 22, 4.5}, "RG"),
        campo("RLDBText7", {166, 5, 24, 4.5}, "PIS"),
        linha("RLDraw1", 0, 11, 190),
    });

    SubDetail *historico = RLReport1->addSubDetail(HistSala_CDS, QStringLiteral("RLSubDetail1"));
    poe(historico->addBand(btHeader, 12, QStringLiteral("RLBand3")), hs, {
        texto("RLLabel8", {0, 1, 190, 5}, "HISTORICO SALÁRIAL", Esq, 9, true),
        texto("RLLabel9", {0, 6.5, 22, 4.5}, "DATA", Esq, 7, true),
        texto("RLLabel10", {22, 6.5, 70, 4.5}, "FUNÇÃO", Esq, 7, true),
        texto("RLLabel11", {92, 6.5, 70, 4.5}, "MOTIVO", Esq, 7, true),
        texto("RLLabel12", {162, 6.5, 28, 4.5}, "SALÁRIO", Dir, 7, true),
    });
    Band *linhaHist = historico->addBand(btDetail, 4.5, QStringLiteral("RLBand4"));
    poe(linhaHist, hs, {
        campo("RLDBText8", {0, 0, 22, 4.5}, "DATA"),
        campo("RLDBText9", {22, 0, 70, 4.5}, "FUNCAO"),
        campo("RLDBText10", {92, 0, 70, 4.5}, "MOTIVO"),
        campo("RLDBText11", {162, 0, 28, 4.5}, "VL_SALARIO", Dir),
    });
    // the job's name in the company's salary table, or its code
    elemento<DBText>(linhaHist, QStringLiteral("RLDBText9"))->setBeforePrint([this](Element *, QString &t, bool &) {
        t = m_cargos.value(t.trimmed(), t);
    });

    SubDetail *movimentos = RLReport1->addSubDetail(MovSetor_CDS, QStringLiteral("RLSubDetail2"));
    poe(movimentos->addBand(btHeader, 13, QStringLiteral("RLBand5")), ms, {
        texto("RLLabel13", {0, 2, 190, 5}, "MOVIMENTAÇÃO SETORIAL", Esq, 9, true),
        texto("RLLabel14", {0, 7.5, 22, 4.5}, "DATA", Esq, 7, true),
        texto("RLLabel15", {22, 7.5, 25, 4.5}, "SETOR", Esq, 7, true),
        texto("RLLabel16", {47, 7.5, 143, 4.5}, "DESCRIÇÃO DO SETOR", Esq, 7, true),
    });
    poe(movimentos->addBand(btDetail, 4.5, QStringLiteral("RLBand6")), ms, {
        campo("RLDBText12", {0, 0, 22, 4.5}, "DATA"),
        campo("RLDBText13", {22, 0, 25, 4.5}, "CODSET"),
        campo("RLDBText14", {47, 0, 143, 4.5}, "NOMESETOR"),
    });
}

bool TFR_PrintFicFuncional::abre(int empresa, int matfun, int tabelaSalarios)
{
    if (!abreFuncionario(*Funcionario_CDS, *Empresa_CDS, empresa, matfun))
        return false;
    for (ClientDataSet *c : {HistSala_CDS, MovSetor_CDS}) {
        c->close();
        c->paramByName(QStringLiteral("WMAT")).setAsInteger(matfun);
        c->paramByName(QStringLiteral("WEMP")).setAsInteger(empresa);
        c->open();
    }
    m_cargos = NomesCargos(m_conexao, empresa, tabelaSalarios);
    ClientDataSet &f = *Funcionario_CDS;
    elemento<Label>(m_funcionario, QStringLiteral("Ctps"))
        ->setCaption(f.fieldByName(QStringLiteral("CTPS")).asString().trimmed() + QLatin1Char('\\') +
                     f.fieldByName(QStringLiteral("SERIE")).asString().trimmed());
    return true;
}

} // namespace zuzaz
