#include "PrintDecSF.h"

#include "ImpressoFuncionario.h"

#include "employees/ImpressosFuncionario.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"

namespace zuzaz {

using namespace report;
using namespace report::forma;

TFR_PrintDecSF::TFR_PrintDecSF(db::Connection &conexao, QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintDecSF"));
    Funcionario_CDS = consultaFuncionario(this, conexao);
    Empresa_CDS = consultaEmpresa(this, conexao);
    Depend_CDS = consultaDependentes(this, conexao);

    RLReport1 = novoRelatorio(this, QStringLiteral("DECLARAÇÃO DE DEPENDENTES PARA IMPOSTO DE RENDA"), Funcionario_CDS, 9);
    ReportSource *src = RLReport1->source(Funcionario_CDS);
    ReportSource *emp = RLReport1->source(Empresa_CDS);
    ReportSource *dep = RLReport1->source(Depend_CDS);

    Band *titulo = RLReport1->addBand(btTitle, 24, QStringLiteral("RLBand1"));
    titulo->addDBImage(QStringLiteral("RLDBImage1"), {0, 0, 25, 18}, emp, QStringLiteral("LOGO"));
    poe(titulo, emp, {
        campo("RLDBText1", {30, 0, 160, 6}, "RSOCIAL", Esq, 11, true),
        texto("RLLabel1", {30, 8, 160, 6}, "DECLARAÇÃO DE DEPENDENTES PARA IMPOSTO DE RENDA", Esq, 11, true),
        linha("RLDraw1", 0, 21, 190),
    });

    m_funcionario = RLReport1->addBand(btDetail, 46, QStringLiteral("RLBand2"));
    poe(m_funcionario, src, {
        texto("RLLabel2", {0, 0, 18, 5}, "Nome"),
        texto("Nome", {18, 0, 172, 5}, "", Esq, 0, true),
        texto("RLLabel3", {0, 5.5, 18, 5}, "Endereço"),
        campo("RLDBText2", {18, 5.5, 172, 5}, "ENDERECO"),
        texto("RLLabel4", {0, 11, 18, 5}, "Bairro"),
        campo("RLDBText3", {18, 11, 90, 5}, "BAIRRO"),
        texto("RLLabel5", {110, 11, 10, 5}, "CPF"),
        campo("RLDBText4", {120, 11, 40, 5}, "CPF"),
        texto("RLLabel6", {0, 19, 190, 5},
              "Em obediência á legislação do Imposto de Renda, venho pela presente informar-lhe que tenho como encargo de familia"),
        texto("RLLabel7", {0, 24, 190, 5}, "as pessoas abaixo relacionadas:"),
        texto("RLLabel8", {0, 32, 190, 5}, "RELAÇÃO DOS DEPENDENTES ", Esq, 0, true),
        texto("RLLabel9", {0, 38, 12, 5}, "SEQ", Esq, 8, true),
        texto("RLLabel10", {12, 38, 80, 5}, "NOME", Esq, 8, true),
        texto("RLLabel11", {92, 38, 45, 5}, "TIPO DEP.", Esq, 8, true),
        texto("RLLabel12", {137, 38, 23, 5}, "DT. NASCTO", Esq, 8, true),
        texto("RLLabel13", {160, 38, 30, 5}, "GRAU INSTRUÇÃO", Esq, 8, true),
        linha("RLDraw2", 0, 44, 190),
    });
    m_funcionario->setBeforePrint([this](Band *, bool &) { m_seq = 0; });

    SubDetail *dependentes = RLReport1->addSubDetail(Depend_CDS, QStringLiteral("RLSubDetail1"));
    Band *linhaDep = dependentes->addBand(btDetail, 5, QStringLiteral("RLBand3"));
    poe(linhaDep, dep, {
        campo("RLDBText5", {0, 0, 12, 5}, "CODIGO"),
        campo("RLDBText6", {12, 0, 80, 5}, "NOME"),
        campo("RLDBText7", {92, 0, 45, 5}, "TIPODEP"),
        campo("RLDBText8", {137, 0, 23, 5}, "NASCTO"),
    });
    elemento<DBText>(linhaDep, QStringLiteral("RLDBText5"))->setBeforePrint([this](Element *, QString &t, bool &) {
        t = QString::number(++m_seq);
    });
    elemento<DBText>(linhaDep, QStringLiteral("RLDBText7"))->setBeforePrint([](Element *, QString &t, bool &) {
        t = TipoDependenteIR(t);
    });

    Band *rodape = RLReport1->addBand(btDetail, 70, QStringLiteral("RLBand4"));
    poe(rodape, emp, {
        linha("RLDraw3", 0, 2, 190),
        texto("RLLabel14", {0, 6, 190, 5},
              "Declaro sob as penas da lei, que as informações aqui prestadas são verdadeiras e de minha inteira responsabilidade, não"),
        texto("RLLabel15", {0, 11, 190, 5},
              "cabendo a V. Sas. (fonte pagadora) qualquer responsabilidade perante a fiscalização."),
        campo("RLDBText9", {0, 22, 70, 5}, "CIDADE", Dir),
        texto("RLLabel16", {72, 22, 100, 5}, "___/ de _______________ de _____."),
        linha("RLDraw4", 0, 45, 85),
        texto("RLLabel17", {0, 46, 85, 5}, "Assinatura do Declarante", Centro),
        linha("RLDraw5", 105, 45, 85),
        texto("RLLabel18", {105, 46, 85, 5}, "Assinatura do Conjuge", Centro),
        texto("RLLabel19", {0, 58, 190, 5}, "Comprometo-me a informar qualquer altereação na declaração acima."),
    });
}

bool TFR_PrintDecSF::abre(int empresa, int matfun)
{
    if (!abreFuncionario(*Funcionario_CDS, *Empresa_CDS, empresa, matfun))
        return false;
    abreDependentes(*Depend_CDS, empresa, matfun);
    elemento<Label>(m_funcionario, QStringLiteral("Nome"))
        ->setCaption(CodigoENome(int(Funcionario_CDS->fieldByName(QStringLiteral("CODIGO")).asInteger()),
                                 Funcionario_CDS->fieldByName(QStringLiteral("NOME")).asString()));
    return true;
}

} // namespace zuzaz
