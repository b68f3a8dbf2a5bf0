#include "PrintFolhaAnalitica.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"
#include "platform/report/StandardPageHeader.h"
#include "reports/ConsultasRelatorios.h"
#include "reports/DMRelatorios.h"
#include "reports/CalculoAberto.h"

namespace zuzaz {

using namespace report;
using namespace report::forma;
using Modelo = TFR_PrintFolhaAnalitica::Modelo;

namespace {

enum class Funcao { DaTabela, NaoLocalizado, NomeCargo, Codigo, Nenhuma };
enum class Cabecalho { Nenhum, Setor, Contrato, SetorDoPrimeiro, Recurso };
// Which payroll a member reads: the month's list, the complementary list of the report data
// module, the form's own complementary chains, or the month's list with complementary items.
enum class Fonte { Folha, Complementar, ProprioLote, FolhaComItensComp, Previa };
// The footer's figures: the header's, its complementary columns, or the header's less the
// employee's FOLCOMP payment.
enum class Rodape { Folha, Complementar, MenosPagamento };

// The members of the family.
struct Membro {
    Modelo modelo;
    const char *tela;
    const char *titulo;
    const char *grupo;        // break field; null: one block per employee, no payment box
    PageBreaking quebra;
    Cabecalho cabecalho;
    Funcao funcao;
    const char *referencia;   // name of the caller's reference label
    Fonte fonte = Fonte::Folha;
    Rodape rodape = Rodape::Folha;
    bool linhaCurta = false;  // the one-line heading of the alphabetical sheets, "/ " last page
    bool contaNaPagina = false;  // the debit account under the title of every page, the box at the end
};
const Membro Membros[] = {
    {Modelo::PrinFlAnalitica, "TFR_PrinFlAnalitica", "ZUZAZ DE PAGAMENTO ANALÍTICA ALFABÉTICA", nullptr, pbNone,
     Cabecalho::Nenhum, Funcao::DaTabela, "RLLabel2", Fonte::Folha, Rodape::Folha, true},
    {Modelo::PrintFlSetor, "TFR_PrintFlSetor", "ZUZAZ DE PAGAMENTO ANALÍTICA POR SETOR", "CODSET", pbAfterPrint,
     Cabecalho::Setor, Funcao::NaoLocalizado, "RLLabel18"},
    {Modelo::PrintFolContrato, "TFR_PrintFolContrato", "ZUZAZ DE PAGAMENTO ANALÍTICA POR TIPO DE CONTRATO", "CODCON",
     pbAfterPrint, Cabecalho::Contrato, Funcao::NomeCargo, "RLLabel18"},
    {Modelo::PrintFlContrato, "TFR_PrintFlContrato", "ZUZAZ DE PAGAMENTO ANALÍTICA POR TIPO CONTRATO", "CODCON",
     pbBeforePrint, Cabecalho::SetorDoPrimeiro, Funcao::Codigo, "RLLabel18"},
    {Modelo::PrintFolRecurso, "TFR_PrintFolRecurso", "ZUZAZ DE PAGAMENTO ANALÍTICA POR RECURSO", "CONTA",
     pbBeforePrint, Cabecalho::Recurso, Funcao::NomeCargo, "RLLabel18"},
    {Modelo::PritFlCompAlfa, "TFR_PritFlCompAlfa", "ZUZAZ DE PAGAMENTO ANALÍTICA ALFABÉTICA (COMLEMENTAR)", nullptr,
     pbNone, Cabecalho::Nenhum, Funcao::DaTabela, "RLLabel2", Fonte::Complementar, Rodape::Complementar, true},
    {Modelo::PrintFolRecursoComp, "TFR_PrintFolRecursoComp", "ZUZAZ DE PAGAMENTO ANALÍTICA POR RECURSO", nullptr,
     pbNone, Cabecalho::Nenhum, Funcao::NomeCargo, "RLLabel18", Fonte::ProprioLote, Rodape::Complementar, false,
     true},
    {Modelo::PrintFlCompSetor, "TFR_PrintFlCompSetor", "ZUZAZ DE PAGAMENTO COMPLEMENTAR", nullptr, pbNone,
     Cabecalho::Nenhum, Funcao::Nenhuma, "RLLabel18", Fonte::FolhaComItensComp, Rodape::MenosPagamento},
    {Modelo::PrintPreviaAlfa, "TFR_PrintPreviaAlfa", "ZUZAZ DE PAGAMENTO ANALÍTICA ALFABÉTICA", nullptr, pbNone,
     Cabecalho::Nenhum, Funcao::DaTabela, "RLLabel2", Fonte::Previa, Rodape::Folha, true},
};

const char *const AvisoPrevia = "ATENCÃO - APENAS FUNCIONÁRIOS COM CALCULOS NÃO LIBERADOS";

const Membro &membro(Modelo m)
{
    for (const Membro &x : Membros)
        if (x.modelo == m)
            return x;
    return Membros[0];
}

QString texto(ReportSource *s, const char *campo)
{
    return s->value(QString::fromLatin1(campo)).toString().trimmed();
}

// "code - name", without a dangling separator when one of them is missing.
QString juntos(const QString &codigo, const QString &nome)
{
    if (codigo.isEmpty() || nome.isEmpty())
        return codigo + nome;
    return codigo + QStringLiteral(" - ") + nome;
}

} // namespace

QString TFR_PrintFolhaAnalitica::nomeTela(Modelo modelo)
{
    return QString::fromLatin1(membro(modelo).tela);
}

TFR_PrintFolhaAnalitica::TFR_PrintFolhaAnalitica(Modelo modelo, TDMRelat &relat, TDMDados &dados, QObject *owner)
    : QObject(owner), m_modelo(modelo), m_relat(relat), m_dados(dados)
{
    const Membro &m = membro(modelo);
    const bool curta = m.linhaCurta;
    const bool comObservacao = curta;
    setObjectName(QString::fromLatin1(m.tela).mid(1));
    switch (m.fonte) {
    case Fonte::Folha:
        m_folha = relat.CDS_Zuzaz;
        m_itens = relat.CDS_RdeGeral;
        break;
    case Fonte::Previa:
        Previa = new CalculoAberto(dados.TOLV.connection(), this);
        m_folha = Previa->Folha_CDS;
        m_itens = Previa->Itens_CDS;
        break;
    case Fonte::Complementar:
        m_folha = relat.CDS_ZuzazComp;
        m_itens = relat.CDS_RdeComp;
        break;
    case Fonte::ProprioLote:
    case Fonte::FolhaComItensComp: {
        db::Connection *c = &dados.TOLV.connection();
        if (m.fonte == Fonte::ProprioLote) {
            Zuzaz_CDS = new ClientDataSet(QStringLiteral("Zuzaz_CDS"), this);
            Zuzaz_CDS->setConnection(c);
            Zuzaz_CDS->setCommandText(relat::sqlZuzazComp());
            Soma_CDS = new ClientDataSet(QStringLiteral("Soma_CDS"), this);
            Soma_CDS->setConnection(c);
            Soma_CDS->setCommandText(relat::sqlSomaComp());
            for (const char *f : {"BT", "DE", "LI"})
                Soma_CDS->persistentField(QString::fromLatin1(f)).setDisplayFormat(QStringLiteral("#,##0.00"));
            m_folha = Zuzaz_CDS;
        } else {
            m_folha = relat.CDS_Zuzaz;
        }
        // the complementary items (kind 9) of the row printed
        RDEGeral_CDS = new ClientDataSet(QStringLiteral("RDEGeral_CDS"), this);
        RDEGeral_CDS->setConnection(c);
        RDEGeral_CDS->setCommandText(relat::sqlRdeComp());
        RDEGeral_CDS->setIndexFieldNames(QStringLiteral("MATFUN;MESANO;EMPRESA"));
        RDEGeral_CDS->setMasterSource(m_folha, QStringLiteral("MATFUN;MESANO;EMPRESA"), QStringLiteral("WMAT;WMES;WEMP"));
        m_itens = RDEGeral_CDS;
        break;
    }
    }

    RLReport1 = new Report(this);
    RLReport1->setObjectName(QStringLiteral("RLReport1"));
    RLReport1->setTitle(QString::fromUtf8(m.titulo));
    RLReport1->setDataSource(m_folha);
    RLReport1->setFont(QFont(QStringLiteral("Liberation Sans"), 7));
    ReportSource *fol = RLReport1->source(m_folha);
    ReportSource *rde = RLReport1->source(m_itens);

    // Page header: title, the caller's reference, the item captions twice side by side.
    StandardHeaderOptions op;
    op.title = QString::fromUtf8(m.titulo);
    op.company = RLReport1->source(dados.CDS_Empresa);
    op.lastPageNumber = curta;
    const bool previa = m.fonte == Fonte::Previa;
    op.referenceLines = m.contaNaPagina || previa ? 2 : 1;
    StandardPageHeader cab = addStandardPageHeader(*RLReport1, op);
    Referencia = cab.reference1;
    Referencia->setObjectName(QString::fromLatin1(m.referencia));
    if (previa) {
        cab.reference2->setObjectName(QStringLiteral("RLLabel20"));
        cab.reference2->setCaption(QString::fromUtf8(AvisoPrevia));
        cab.reference2->setBold(true);
    }
    if (m.contaNaPagina) {
        // the debit account of the payments on the page
        cab.reference2->setObjectName(QStringLiteral("RLLabel20"));
        cab.reference2->setBold(true);
        cab.reference2->setBeforePrint([fol](Element *, QString &t, bool &) {
            t = juntos(texto(fol, "CONTA"), texto(fol, "TITULAR"));
        });
    }
    for (int c = 0; c < 2; ++c) {
        const double x = c * 96;
        cab.addCaption(QStringLiteral("Cod%1").arg(c), x, 8, QStringLiteral("COD"));
        cab.addCaption(QStringLiteral("Desc%1").arg(c), x + 8, 52, QString::fromUtf8("DESCRIÇÃO"));
        cab.addCaption(QStringLiteral("Qtd%1").arg(c), x + 60, 13, QStringLiteral("QTD"), Qt::AlignRight | Qt::AlignVCenter);
        cab.addCaption(QStringLiteral("Valor%1").arg(c), x + 73, 21, QStringLiteral("VALOR"), Qt::AlignRight | Qt::AlignVCenter);
    }

    Container *corpo = RLReport1;
    if (m.grupo) {
        Grupo = RLReport1->addGroup(QString::fromLatin1(m.grupo), QStringLiteral("RLGroup1"));
        Grupo->setPageBreaking(m.quebra);
        corpo = Grupo;
        Band *cabGrupo = Grupo->addBand(btHeader, 7, QStringLiteral("RLBand2"));
        cabGrupo->addLabel(QStringLiteral("RLLabel20"), {0, 1, 190, 5}, QString())->setFont(QStringLiteral("Arial"), 9, true);
        cabGrupo->addHLine(QStringLiteral("RLDraw10"), 0, 6.5, 190);
        elemento<Label>(cabGrupo, QStringLiteral("RLLabel20"))
            ->setBeforePrint([this, fol, c = m.cabecalho](Element *, QString &t, bool &) {
                switch (c) {
                case Cabecalho::Setor:
                    t = texto(fol, "CODSET") + QLatin1Char('-') + m_setores.value(texto(fol, "CODSET"));
                    break;
                case Cabecalho::Contrato:
                    t = juntos(texto(fol, "CODCON"), texto(fol, "NOMCON"));
                    break;
                case Cabecalho::SetorDoPrimeiro:
                    t = juntos(texto(fol, "CODSET"), texto(fol, "NOMESETOR"));
                    break;
                case Cabecalho::Recurso:
                    t = juntos(texto(fol, "CONTA"), texto(fol, "TITULAR"));
                    break;
                case Cabecalho::Nenhum:
                    break;
                }
            });
    }

    // The employee's identification.
    Band *func = corpo->addBand(btDetail, curta ? 5 : 9.5, QStringLiteral("RLBand3"));
    func->setColor(QColor(235, 235, 235));
    if (curta) {
        poe(func, fol, {
            mascara(campo("RLDBText1", {0, 0.5, 12, 4}, "MATFUN", Esq, 8, true), "00000"),
            campo("RLDBText2", {13, 0.5, 70, 4}, "NOME", Esq, 8, true),
            texto("RLLabel3", {84, 0.5, 14, 4}, "ADMISSÃO"),
            campo("RLDBText3", {98, 0.5, 17, 4}, "ADMISSAO"),
            texto("RLLabel4", {116, 0.5, 16, 4}, "Dep IR/SF.: "),
            campo("RLDBText4", {132, 0.5, 5, 4}, "DEPIR"),
            campo("RLDBText5", {137, 0.5, 5, 4}, "DEPSF"),
            campo("RLDBText6", {143, 0.5, 47, 4}, "FUNCAO"),
        });
    } else {
        poe(func, fol, {
            mascara(campo("RLDBText1", {0, 0.5, 12, 4}, "MATFUN", Esq, 8, true), "00000"),
            campo("RLDBText2", {13, 0.5, 85, 4}, "NOME", Esq, 8, true),
            texto("RLLabel4", {100, 0.5, 16, 4}, "Dep IR/SF.: "),
            campo("RLDBText4", {116, 0.5, 5, 4}, "DEPIR"),
            campo("RLDBText5", {121, 0.5, 5, 4}, "DEPSF"),
            texto("RLLabel5", {130, 0.5, 10, 4}, "C.P.F"),
            campo("RLDBText7", {140, 0.5, 50, 4}, "CPF"),
            texto("RLLabel3", {0, 5, 15, 4}, "ADMISSÃO"),
            campo("RLDBText3", {15, 5, 17, 4}, "ADMISSAO"),
            texto("RLLabel6", {34, 5, 30, 4}, "BANCO AGÊNCIA CONTA"),
            campo("RLDBText8", {64, 5, 36, 4}, "BCOSAL"),
        });
        if (m.funcao != Funcao::Nenhuma)
            poe(func, fol, {
                texto("RLLabel7", {102, 5, 13, 4}, "FUNÇÃO"),
                campo("RLDBText6", {115, 5, 75, 4}, "FUNCAO"),
            });
        elemento<DBText>(func, QStringLiteral("RLDBText8"))
            ->setBeforePrint([fol, setor = modelo == Modelo::PrintFlSetor](Element *, QString &t, bool &) {
                // agency and account with their check digits on the sector sheet; nothing
                // when the employee has no salary account
                auto comDigito = [&](const char *v, const char *d) {
                    const QString valor = texto(fol, v), digito = texto(fol, d);
                    return setor && !valor.isEmpty() && !digito.isEmpty() ? valor + QLatin1Char('-') + digito : valor;
                };
                t = QStringList{texto(fol, "BCOSAL"), comDigito("AGESAL", "DVAGESAL"), comDigito("CTASAL", "DIGCTA")}
                        .join(QLatin1Char(' '))
                        .simplified();
            });
    }
    if (DBText *cpf = elemento<DBText>(func, QStringLiteral("RLDBText7")))
        cpf->setBeforePrint([](Element *, QString &t, bool &) { t = TextoComMascara(t, "999.999.999-99"); });
    if (DBText *funcao = elemento<DBText>(func, QStringLiteral("RLDBText6")))
        funcao->setBeforePrint([this, fol, f = m.funcao](Element *, QString &t, bool &) {
            const QString codigo = texto(fol, "FUNCAO");
            switch (f) {
            case Funcao::DaTabela:
                t = m_cargos.value(codigo).nome;
                break;
            case Funcao::NaoLocalizado:
                t = m_cargos.contains(codigo) ? m_cargos.value(codigo).nome : QString::fromUtf8("Não Localizado");
                break;
            case Funcao::NomeCargo:
                t = texto(fol, "NOMECARGO");
                break;
            case Funcao::Codigo:
                t = codigo;
                break;
            case Funcao::Nenhuma:
                break;
            }
        });

    // The items in two columns, then the employee's bases and totals.
    SubDetail *itens = corpo->addSubDetail(rde, QStringLiteral("RLSubDetail1"));
    DetailGrid *grade = itens->addDetailGrid(2, 3.8, QStringLiteral("RLDetailGrid1"));
    grade->setColSpacing(2);
    poe(grade, rde, {
        campo("RLDBText10", {0, 0, 8, 3.8}, "CODRDE"),
        campo("RLDBText11", {8, 0, 52, 3.8}, "DESCRICAO"),
        mascara(campo("RLDBText12", {60, 0, 13, 3.8}, "QUANT", Dir), "#,##0.00"),
        mascara(campo("RLDBText13", {73, 0, 21, 3.8}, "VALOR", Dir), "#,##0.00"),
    });
    elemento<DBText>(grade, QStringLiteral("RLDBText12"))->setBeforePrint([rde](Element *, QString &, bool &p) {
        p = rde->currencyValue(QStringLiteral("QUANT")).value_or(Currency()) != Currency();
    });
    elemento<DBText>(grade, QStringLiteral("RLDBText11"))
        ->setBeforePrint([rde, comObservacao, entreParenteses = m.rodape == Rodape::MenosPagamento](
                             Element *, QString &t, bool &) {
            if (entreParenteses) {
                // description (observation)
                const QString obs = texto(rde, "OBSERVACAO");
                t = texto(rde, "DESCRICAO") + (obs.isEmpty() ? QString() : QStringLiteral(" (") + obs + QLatin1Char(')'));
                return;
            }
            t = DescricaoItemFolha(texto(rde, "DESCRICAO"), rde->value(QStringLiteral("TIPORDE")).toLongLong(),
                                   texto(rde, "OBSERVACAO"), comObservacao);
        });

    // The footer's columns: the header's, its complementary columns, or the header's less the payment.
    const bool comp = m.rodape == Rodape::Complementar;
    const bool alfabetica = modelo == Modelo::PrinFlAnalitica || previa;
    Band *rodape = itens->addBand(btSummary, alfabetica ? 13 : 9, QStringLiteral("RLBand4"));
    poe(rodape, fol, {
        linha("RLDraw1", 0, 0.3, 190),
        texto("RLLabel8", {0, 0.5, 24, 3.5}, "BASE INSS", Esq, 6),
        mascara(campo("RLDBText20", {0, 3.8, 24, 4}, comp ? "BASINSSCOMP" : "BASINSS"), "#,##0.00"),
        texto("RLLabel9", {25, 0.5, 24, 3.5}, "BASE FGTS", Esq, 6),
        mascara(campo("RLDBText21", {25, 3.8, 24, 4}, comp ? "BASFGTSCOMP" : "BASFGTS"), "#,##0.00"),
        texto("RLLabel10", {50, 0.5, 24, 3.5}, "BASE IRRF", Esq, 6),
        mascara(campo("RLDBText22", {50, 3.8, 24, 4}, comp ? "BASIRRFCOMP" : "BASIRRF"), "#,##0.00"),
        texto("RLLabel11", {75, 0.5, 24, 3.5}, "BASE EMP.", Esq, 6),
        mascara(campo("RLDBText23", {75, 3.8, 24, 4}, "BASEMP"), "#,##0.00"),
        texto("RLLabel12", {100, 0.5, 22, 3.5}, "BRUTO", Dir, 6),
        mascara(campo("RLDBText24", {100, 3.8, 22, 4}, comp ? "BRUTOCOMP" : "BRUTO", Dir, 7, true), "#,##0.00"),
        texto("RLLabel13", {123, 0.5, 22, 3.5}, "DESCONTO", Dir, 6),
        mascara(campo("RLDBText25", {123, 3.8, 22, 4}, comp ? "DESCTOCOMP" : "DESCTO", Dir, 7, true), "#,##0.00"),
        texto("RLLabel14", {146, 0.5, 22, 3.5}, "LÍQUIDO", Dir, 6),
        mascara(campo("RLDBText26", {146, 3.8, 22, 4}, comp ? "LIQUIDOCOMP" : "LIQUIDO", Dir, 7, true), "#,##0.00"),
    });
    if (m.rodape == Rodape::MenosPagamento) {
        // each figure of the header less the same figure of the employee's FOLCOMP payment
        const std::pair<const char *, Currency ValoresFolha::*> menos[] = {
            {"RLDBText20", &ValoresFolha::basInss}, {"RLDBText21", &ValoresFolha::basFgts},
            {"RLDBText22", &ValoresFolha::basIrrf}, {"RLDBText23", &ValoresFolha::basEmp},
            {"RLDBText24", &ValoresFolha::bruto},   {"RLDBText25", &ValoresFolha::descto},
            {"RLDBText26", &ValoresFolha::liquido}};
        for (const auto &[nome, membroValor] : menos) {
            DBText *e = elemento<DBText>(rodape, QString::fromLatin1(nome));
            e->setBeforePrint([this, fol, coluna = e->dataField(), membroValor = membroValor](Element *, QString &t, bool &) {
                const Currency folha = fol->currencyValue(coluna).value_or(Currency());
                const ValoresFolha pago = m_complementos.value(fol->value(QStringLiteral("MATFUN")).toLongLong());
                t = (folha - pago.*membroValor).toBrazilian(2);
            });
        }
    }
    if (alfabetica) {
        poe(rodape, fol, {
            texto("RLLabel15", {0, 8.5, 18, 4}, "Salário Base", Esq, 6),
            mascara(campo("RLDBText27", {18, 8.5, 22, 4}, "SALMES"), "#,##0.00"),
            texto("RLLabel16", {42, 8.5, 18, 4}, "Jornada Mês", Esq, 6),
            campo("RLDBText28", {60, 8.5, 20, 4}, "JORNADA"),
            texto("RLLabel17", {82, 8.5, 86, 4}, ""),
            texto("RLLabel19", {170, 4, 20, 4}, "Assinatura", Esq, 6),
            linha("RLDraw2", 170, 11.5, 20),
        });
        elemento<DBText>(rodape, QStringLiteral("RLDBText28"))->setBeforePrint([this, fol](Element *, QString &t, bool &) {
            t = JornadaDaFolha(t, fol->value(QStringLiteral("TIPO_SALARIO")).toLongLong(),
                               m_cargos.value(texto(fol, "FUNCAO")).codSiga);
        });
        elemento<Label>(rodape, QStringLiteral("RLLabel17"))->setBeforePrint([this, fol](Element *, QString &t, bool &) {
            t = m_ferias.value(fol->value(QStringLiteral("MATFUN")).toLongLong());
        });
    } else {
        poe(rodape, fol, {
            texto("RLLabel19", {170, 0.5, 20, 3.5}, "Assinatura", Esq, 6),
            linha("RLDraw2", 170, 7.5, 20),
        });
    }

    // The payment box: of the group, or at the end from the payments' own sums.
    if (Grupo || m.contaNaPagina) {
        Band *caixaPg = (Grupo ? static_cast<Container *>(Grupo) : RLReport1)
                            ->addBand(btSummary, 24, QStringLiteral("RLBand5"));
        poe(caixaPg, fol, {
            caixa("RLDraw3", {0, 2, 55, 20}),
            texto("RLLabel21", {2, 3, 50, 4}, "PAGUE - SE", Esq, 8, true),
            texto("RLLabel22", {2, 15, 50, 4}, "Em  ___/___/___."),
            caixa("RLDraw4", {57, 2, 55, 20}),
            texto("RLLabel23", {59, 3, 50, 4}, "PAGO", Esq, 8, true),
            texto("RLLabel24", {59, 15, 50, 4}, "Em  ___/___/___."),
            caixa("RLDraw5", {114, 2, 76, 20}),
            texto("RLLabel25", {116, 3, 30, 4}, "Bruto"),
            texto("RLLabel26", {116, 7, 30, 4}, "Desconto"),
            texto("RLLabel27", {116, 11, 30, 4}, "Líquido"),
            texto("RLLabel28", {116, 15, 30, 4}, "Total de Func."),
            texto("RLLabel29", {116, 19, 20, 3}, "Tesoureiro", Esq, 6),
            linha("RLDraw6", 136, 21.5, 52),
        });
        if (Soma_CDS) {
            poe(caixaPg, RLReport1->source(Soma_CDS), {
                campo("RLDBResult1", {146, 3, 42, 4}, "BT", Dir, 8, true),
                campo("RLDBResult2", {146, 7, 42, 4}, "DE", Dir, 8, true),
                campo("RLDBResult3", {146, 11, 42, 4}, "LI", Dir, 8, true),
                campo("RLDBResult4", {146, 15, 42, 4}, "QT", Dir, 8, true),
            });
        } else {
            poe(caixaPg, fol, {
                soma("RLDBResult1", {146, 3, 42, 4}, "BRUTO", Dir, 8, true),
                soma("RLDBResult2", {146, 7, 42, 4}, "DESCTO", Dir, 8, true),
                soma("RLDBResult3", {146, 11, 42, 4}, "LIQUIDO", Dir, 8, true),
                conta("RLDBResult4", {146, 15, 42, 4}, "MATFUN", Dir, 8, true),
            });
        }
    }

    // The general summary: the open calculation's, and the alphabetical sheet's grand total
    // (it has no payment box, so without it the sheet never says what the month adds up to).
    if (previa || modelo == Modelo::PrinFlAnalitica) {
        Band *resumo = RLReport1->addBand(btSummary, 14, QStringLiteral("RLBand6"));
        poe(resumo, fol, {
            linha("RLDraw7", 0, 0.5, 190),
            texto("RLLabel30", {0, 1.5, 60, 5}, "R E S U M O ", Esq, 9, true),
            texto("RLLabel31", {60, 1.5, 25, 3.5}, "NR FUNC", Dir, 6),
            conta("RLDBResult5", {60, 5.5, 25, 4}, "MATFUN", Dir, 8, true),
            texto("RLLabel32", {88, 1.5, 32, 3.5}, "VL. BRUTO", Dir, 6),
            soma("RLDBResult6", {88, 5.5, 32, 4}, "BRUTO", Dir, 8, true),
            texto("RLLabel33", {123, 1.5, 32, 3.5}, "DESCONTOS", Dir, 6),
            soma("RLDBResult7", {123, 5.5, 32, 4}, "DESCTO", Dir, 8, true),
            texto("RLLabel34", {158, 1.5, 32, 3.5}, "LIQUIDO", Dir, 6),
            soma("RLDBResult8", {158, 5.5, 32, 4}, "LIQUIDO", Dir, 8, true),
        });
    }

    RLReport1->setBeforePrint([this](Report *, bool &) { carregaConsultas(); });
}

void TFR_PrintFolhaAnalitica::abreLote(const QString &mesAno, int empresa, int tabela, bool soLote, qint64 lote,
                                       const QString &remessa)
{
    if (!Zuzaz_CDS)
        return;
    ClientDataSet &z = *Zuzaz_CDS;
    z.close();
    z.setFiltered(false);
    z.paramByName(QStringLiteral("wmes")).setAsString(mesAno);
    z.paramByName(QStringLiteral("wemp")).setAsInteger(empresa);
    z.paramByName(QStringLiteral("wtab")).setAsInteger(tabela);
    z.setIndexFieldNames(QStringLiteral("NOME"));
    z.open();
    if (soLote) {
        QString r = remessa.trimmed();
        r.replace(QLatin1Char('\''), QStringLiteral("''"));
        z.setFilter(QStringLiteral("LOTE = %1 and REMERSSA = '%2'").arg(lote).arg(r));
        z.setFiltered(true);
        z.first();
    }
    ClientDataSet &soma = *Soma_CDS;
    soma.close();
    soma.paramByName(QStringLiteral("wmes")).setAsString(mesAno);
    soma.paramByName(QStringLiteral("wemp")).setAsInteger(empresa);
    soma.paramByName(QStringLiteral("wtodos")).setAsInteger(soLote ? 0 : 1);
    soma.paramByName(QStringLiteral("wlt")).setAsInteger(lote);
    soma.paramByName(QStringLiteral("wrem")).setAsString(remessa.trimmed());
    soma.open();
}

void TFR_PrintFolhaAnalitica::carregaConsultas()
{
    db::Connection &c = m_dados.TOLV.connection();
    const Sessao &s = sessao();
    m_cargos = CargosDaTabela(c, s.CodEmpresa, s.NumTabSalarios);
    m_setores = NomesDosSetores(c, s.CodEmpresa);
    ClientDataSet &fol = *m_folha;
    const QString mes = fol.active() && !fol.isEmpty() ? fol.fieldByName(QStringLiteral("MESANO")).asString()
                                                       : s.MesAno;
    // the open calculation's line is of the processing month (a 13th-salary run has no receipts)
    m_ferias = m_modelo == Modelo::PrinFlAnalitica ? LinhasFeriasAfastamento(c, s.CodEmpresa, mes)
        : m_modelo == Modelo::PrintPreviaAlfa      ? LinhasFeriasAfastamento(c, s.CodEmpresa, s.MesAno)
                                                   : QHash<qint64, QString>();
    m_complementos = membro(m_modelo).rodape == Rodape::MenosPagamento
        ? PagamentosComplementares(c, s.CodEmpresa, mes, m_pagamento)
        : QHash<qint64, ValoresFolha>();
    if (!m_itens->active())
        m_itens->open();
}

} // namespace zuzaz
