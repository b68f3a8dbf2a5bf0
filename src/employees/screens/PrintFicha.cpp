/*
 * Builds the registration form once and then fills it for one employee at a time. The constructor
 * creates the datasets, places the bands and binds most values straight to fields; abre then opens
 * those datasets and writes the texts that need a lookup, a calculation or several fields joined.
 * The two halves meet through element names: a label created empty in m_dados is found again by
 * the same name in abre. So abre has to return true before RLReport1 is printed. It can be called
 * again for another employee, because it rewrites each of those labels.
 */
#include "PrintFicha.h"

#include "DataImpressa.h"
#include "ImpressoFuncionario.h"

#include "data/RotinasDatas.h"
#include "employees/ImpressosFuncionario.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"

namespace zuzaz {

using namespace report;
using namespace report::forma;

// The connection is kept as well as handed to the queries, because abre needs it again for
// LeBuscasFicha. Nothing is read for an employee here, so the form has no data until abre runs.
TFR_PrintFicha::TFR_PrintFicha(db::Connection &conexao, QObject *owner)
    : QObject(owner)
    , m_conexao(conexao)
{
    setObjectName(QStringLiteral("FR_PrintFicha"));
    // The datasets must exist before the report, since novoRelatorio and the three sources below
    // are given these pointers.
    Funcionario_CDS = consultaFuncionario(this, conexao);
    Empresa_CDS = consultaEmpresa(this, conexao);
    Depend_CDS = consultaDependentes(this, conexao);

    // The employee query is the report's main dataset. The employer's and the dependants' fields
    // reach the page through their own sources, which is why each poe call below names the source
    // its fields belong to.
    RLReport1 = novoRelatorio(this, QStringLiteral("FICHA DE REGISTRO DE EMPREGADO"), Funcionario_CDS, 8, true);
    ReportSource *src = RLReport1->source(Funcionario_CDS);
    ReportSource *emp = RLReport1->source(Empresa_CDS);
    ReportSource *dep = RLReport1->source(Depend_CDS);

    Band *titulo = RLReport1->addBand(btTitle, 30, QStringLiteral("RLBand1"));
    titulo->addDBImage(QStringLiteral("RLDBImage1"), {0, 0, 25, 18}, emp, QStringLiteral("LOGO"));
    // Bound to the employer's source: NOME, ENDERECO and BAIRRO are here the company's. The
    // employee's band uses the same field names with another source, so swapping emp and src would
    // still build but print the wrong party's data.
    poe(titulo, emp, {
        texto("RLLabel1", {30, 0, 247, 7}, "FICHA DE REGISTRO DE EMPREGADO", Centro, 13, true),
        texto("RLLabel2", {30, 8, 247, 4.5}, "IDENTIFICAÇÃO DO EMPREGADOR", Esq, 8, true),
        texto("RLLabel3", {30, 12.5, 22, 4.5}, "Empregador"),
        campo("RLDBText1", {52, 12.5, 150, 4.5}, "NOME", Esq, 0, true),
        texto("RLLabel4", {205, 12.5, 15, 4.5}, "C.N.P.J"),
        campo("RLDBText2", {220, 12.5, 57, 4.5}, "CNPJ"),
        texto("RLLabel5", {30, 17, 22, 4.5}, "Endereço"),
        campo("RLDBText3", {52, 17, 110, 4.5}, "ENDERECO"),
        campo("RLDBText4", {165, 17, 80, 4.5}, "BAIRRO"),
        linha("RLDraw1", 0, 23, 277),
        texto("RLLabel6", {0, 24, 277, 4.5}, "IDENTIFICAÇÃO DO EMPREGADO", Esq, 8, true),
    });

    // Kept in a member because abre searches this band for the labels it fills. The height of
    // 119.5 leaves the column headings of the dependants, whose underline sits at 118.5, at the
    // very bottom, next to the rows of the subdetail.
    m_dados = RLReport1->addBand(btDetail, 119.5, QStringLiteral("RLBand2"));
    // Labels named in words, such as Filiacao or Periodo1, are the ones abre fills; renaming one
    // here means renaming it there too. Numbered ones stay as built. The two boxes for handwriting
    // run from 75 to 105 with a line every 5, so each has a heading row and five blank rows:
    // 80-85, 85-90, 90-95, 95-100 and 100-105.
    poe(m_dados, src, {
        caixa("RLDraw2", {247, 0, 30, 36}),
        texto("RLLabel7", {247, 15, 30, 5}, "Foto", Centro),
        texto("RLLabel8", {0, 0, 18, 4.5}, "Matricula"),
        campo("RLDBText5", {18, 0, 20, 4.5}, "CODIGO", Esq, 0, true),
        texto("RLLabel9", {40, 0, 12, 4.5}, "Nome "),
        campo("RLDBText6", {52, 0, 120, 4.5}, "NOME", Esq, 0, true),
        texto("RLLabel10", {0, 5, 18, 4.5}, "Filiação"),
        texto("Filiacao", {18, 5, 225, 4.5}, ""),
        texto("RLLabel11", {0, 10, 22, 4.5}, "Dt Nascimento"),
        campo("RLDBText7", {22, 10, 22, 4.5}, "DNASCTO"),
        texto("RLLabel12", {46, 10, 10, 4.5}, "Idade"),
        texto("Idade", {56, 10, 10, 4.5}, ""),
        texto("RLLabel13", {68, 10, 22, 4.5}, "Nacionalidade"),
        texto("Nacionalidade", {90, 10, 55, 4.5}, ""),
        texto("RLLabel14", {148, 10, 20, 4.5}, "Estado Civil"),
        texto("EstadoCivil", {168, 10, 30, 4.5}, ""),
        texto("RLLabel15", {0, 15, 22, 4.5}, "Naturalidade"),
        texto("Naturalidade", {22, 15, 90, 4.5}, ""),
        texto("RLLabel16", {115, 15, 8, 4.5}, "UF"),
        campo("RLDBText8", {123, 15, 10, 4.5}, "UFNAT"),
        texto("Endereco", {0, 20, 120, 4.5}, ""),
        texto("Bairro", {122, 20, 60, 4.5}, ""),
        texto("Cidade", {184, 20, 60, 4.5}, ""),
        texto("RLLabel17", {0, 26, 20, 4.5}, "IDENTIDADE"),
        campo("RLDBText9", {20, 26, 25, 4.5}, "RG"),
        texto("RLLabel18", {47, 26, 8, 4.5}, "PIS"),
        campo("RLDBText10", {55, 26, 28, 4.5}, "PIS"),
        texto("RLLabel19", {85, 26, 10, 4.5}, "CTPS"),
        campo("RLDBText11", {95, 26, 18, 4.5}, "CTPS"),
        texto("RLLabel20", {115, 26, 10, 4.5}, "Série"),
        campo("RLDBText12", {125, 26, 12, 4.5}, "SERIE"),
        texto("RLLabel21", {140, 26, 8, 4.5}, "CPF"),
        campo("RLDBText13", {148, 26, 28, 4.5}, "CPF"),
        texto("RLLabel22", {0, 31, 28, 4.5}, "Doc. Hab. Prof."),
        campo("RLDBText14", {28, 31, 30, 4.5}, "HAPPROF"),
        texto("RLLabel23", {60, 31, 50, 4.5}, "Titulo de Eleitor/Zona/Secção"),
        texto("Titulo", {110, 31, 70, 4.5}, ""),
        linha("RLDraw3", 0, 37, 277),
        texto("RLLabel24", {0, 38, 22, 4.5}, "Dt. Admissão"),
        campo("RLDBText15", {22, 38, 22, 4.5}, "ADMISSAO", Esq, 0, true),
        texto("RLLabel25", {46, 38, 12, 4.5}, "Função"),
        texto("Funcao", {58, 38, 80, 4.5}, ""),
        texto("Setor", {140, 38, 80, 4.5}, "Setor"),
        texto("RLLabel26", {0, 43, 18, 4.5}, "Instrução"),
        texto("Instrucao", {18, 43, 80, 4.5}, ""),
        texto("RLLabel27", {100, 43, 14, 4.5}, "Jornada"),
        campo("RLDBText16", {114, 43, 12, 4.5}, "JORNADA", Dir),
        texto("RLLabel28", {127, 43, 8, 4.5}, "Hs."),
        texto("RLLabel29", {0, 48, 25, 4.5}, "Salário Inicial"),
        texto("SalarioInicial", {25, 48, 28, 4.5}, "", Dir),
        texto("RLLabel30", {58, 48, 25, 4.5}, "Forma de Pagto"),
        texto("FormaPagto", {83, 48, 60, 4.5}, ""),
        texto("RLLabel31", {0, 54, 60, 4.5}, "FGTS", Esq, 0, true),
        texto("RLLabel32", {0, 58.5, 20, 4.5}, "Data Opção"),
        campo("RLDBText17", {20, 58.5, 22, 4.5}, "DATAFGTS"),
        texto("RLLabel33", {44, 58.5, 14, 4.5}, "Nº Conta"),
        campo("RLDBText18", {58, 58.5, 30, 4.5}, "CTAFGTS"),
        texto("RLLabel34", {95, 54, 80, 4.5}, "HORÁRIO DE TRABALHO", Esq, 0, true),
        texto("RLLabel35", {95, 58.5, 16, 4.5}, "1º Periodo"),
        texto("Periodo1", {111, 58.5, 28, 4.5}, ""),
        texto("RLLabel36", {140, 58.5, 16, 4.5}, "2º Periodo"),
        texto("Periodo2", {156, 58.5, 28, 4.5}, ""),
        texto("RLLabel37", {185, 58.5, 16, 4.5}, "3º Periodo"),
        texto("Periodo3", {201, 58.5, 28, 4.5}, ""),
        texto("RLLabel38", {0, 64, 80, 4.5}, "DADOS BANCÁRIO", Esq, 0, true),
        texto("RLLabel39", {0, 68.5, 12, 4.5}, "Banco"),
        texto("Banco", {12, 68.5, 90, 4.5}, ""),
        texto("RLLabel40", {105, 68.5, 15, 4.5}, "Agência"),
        campo("RLDBText19", {120, 68.5, 20, 4.5}, "AGESAL"),
        texto("RLLabel41", {142, 68.5, 12, 4.5}, "Conta"),
        campo("RLDBText20", {154, 68.5, 35, 4.5}, "CTASAL"),
        // for entries by hand
        caixa("RLDraw4", {0, 75, 100, 30}),
        texto("RLLabel42", {0, 75, 50, 5}, "PERÍODO AQUISITIVO", Centro, 7, true),
        texto("RLLabel43", {50, 75, 50, 5}, "PERÍODO DE GOZO", Centro, 7, true),
        vertical("RLDraw5", 50, 75, 30),
        linha("RLDraw6", 0, 80, 100), linha("RLDraw7", 0, 85, 100), linha("RLDraw8", 0, 90, 100),
        linha("RLDraw9", 0, 95, 100), linha("RLDraw10", 0, 100, 100),
        caixa("RLDraw11", {105, 75, 172, 30}),
        texto("RLLabel44", {105, 75, 25, 5}, "DATA", Centro, 7, true),
        texto("RLLabel45", {130, 75, 50, 5}, "CARGO", Centro, 7, true),
        texto("RLLabel46", {180, 75, 30, 5}, "SALÁRIO", Centro, 7, true),
        texto("RLLabel47", {210, 75, 27, 5}, "FORMA PAGTO", Centro, 7, true),
        texto("RLLabel48", {237, 75, 40, 5}, "ASSINATURA", Centro, 7, true),
        vertical("RLDraw12", 130, 75, 30), vertical("RLDraw13", 180, 75, 30), vertical("RLDraw14", 210, 75, 30),
        vertical("RLDraw15", 237, 75, 30),
        linha("RLDraw16", 105, 80, 172), linha("RLDraw17", 105, 85, 172), linha("RLDraw18", 105, 90, 172),
        linha("RLDraw19", 105, 95, 172), linha("RLDraw20", 105, 100, 172),
        texto("RLLabel49", {0, 108, 100, 4.5}, "DEPENDENTES", Esq, 0, true),
        texto("RLLabel50", {0, 113, 95, 5}, "NOME DO FILHO", Esq, 7, true),
        texto("RLLabel51", {95, 113, 25, 5}, "DT. NASCTO", Esq, 7, true),
        texto("RLLabel52", {120, 113, 25, 5}, "BAIXA SF", Esq, 7, true),
        texto("RLLabel53", {145, 113, 30, 5}, "DEP S. FAMILIA", Centro, 7, true),
        texto("RLLabel54", {175, 113, 20, 5}, "DEP IR", Centro, 7, true),
        texto("RLLabel55", {195, 113, 25, 5}, "AUX CRECHE", Centro, 7, true),
        linha("RLDraw21", 0, 118.5, 220),
    });

    // The dependants have their own dataset and so their own subdetail, with one band per row.
    // They can therefore vary in number without changing the fixed height of the employee's band.
    SubDetail *dependentes = RLReport1->addSubDetail(Depend_CDS, QStringLiteral("RLSubDetail1"));
    Band *linhaDep = dependentes->addBand(btDetail, 4.5, QStringLiteral("RLBand3"));
    // The columns start at 0, 95, 120, 145, 175 and 195, the same positions as the headings
    // RLLabel50 to RLLabel55 at the foot of m_dados. Move or resize a column in both places.
    poe(linhaDep, dep, {
        campo("RLDBText21", {0, 0, 95, 4.5}, "NOME"),
        campo("RLDBText22", {95, 0, 25, 4.5}, "NASCTO"),
        campo("RLDBText23", {120, 0, 25, 4.5}, "BAIXA"),
        campo("RLDBText24", {145, 0, 30, 4.5}, "DEPSF", Centro),
        campo("RLDBText25", {175, 0, 20, 4.5}, "DEPIR", Centro),
        campo("RLDBText26", {195, 0, 25, 4.5}, "PAG_AUXCRECHE", Centro),
    });
    // These three fields hold a numeric code that SimNaoDependente turns into the printed text. A
    // blank is taken as 1 before the conversion, because toInt on an empty string would give 0, a
    // different code: "" becomes 1, while " 2 " becomes 2.
    for (const char *n : {"RLDBText24", "RLDBText25", "RLDBText26"})
        elemento<DBText>(linhaDep, QString::fromLatin1(n))->setBeforePrint([](Element *, QString &t, bool &) {
            t = SimNaoDependente(t.trimmed().isEmpty() ? 1 : t.trimmed().toInt());
        });

    Band *rodape = RLReport1->addBand(btFooter, 28, QStringLiteral("RLBand4"));
    // No element here reads a field; src is passed because poe takes a source. The captions sit
    // just under their signature lines, at 15 against 14, and the thumbprint box ends at 252 + 25
    // = 277, the width of the form's long rules.
    poe(rodape, src, {
        linha("RLDraw22", 0, 14, 70),
        texto("RLLabel56", {0, 15, 70, 4}, "Carimbo e Assinatura do Empregador", Centro),
        linha("RLDraw23", 75, 14, 60),
        texto("RLLabel57", {75, 15, 60, 4}, "Assinatura do Empregado", Centro),
        texto("RLLabel58", {140, 9, 40, 4}, "Data do Desligamento"),
        texto("RLLabel59", {140, 14, 40, 4}, "____/____/________"),
        linha("RLDraw24", 185, 14, 60),
        texto("RLLabel60", {185, 15, 60, 4}, "Assinatura Na Saida", Centro),
        caixa("RLDraw25", {252, 0, 25, 27}),
        texto("RLLabel61", {252, 21, 25, 5}, "Polegar", Centro),
    });
}

// hoje comes from the caller, so the printed age depends on the date given and not on the clock.
// tabelaSalarios matters just for the lookups, not for finding the employee.
bool TFR_PrintFicha::abre(int empresa, int matfun, int tabelaSalarios, const QDate &hoje)
{
    // This comes first because everything below reads the employee's row. On false the dependants
    // and labels are left as an earlier call set them, so the caller must not print.
    if (!abreFuncionario(*Funcionario_CDS, *Empresa_CDS, empresa, matfun))
        return false;
    abreDependentes(*Depend_CDS, empresa, matfun);
    // The looked-up texts are read in one go, before any label is touched.
    const BuscasFicha b = LeBuscasFicha(m_conexao, empresa, matfun, tabelaSalarios);
    ClientDataSet &f = *Funcionario_CDS;
    // Trimming keeps padding out of the joined texts below: "Rua A  " and "10 " give "Rua A,10"
    // and not "Rua A  ,10".
    auto t = [&](const char *n) { return f.fieldByName(QString::fromLatin1(n)).asString().trimmed(); };
    // The search covers m_dados alone, so a label placed in the title or footer band can't be set
    // through this helper.
    auto poeTexto = [&](const char *nome, const QString &texto) {
        elemento<Label>(m_dados, QString::fromLatin1(nome))->setCaption(texto);
    };
    poeTexto("Filiacao", t("PAI") + QStringLiteral(" e ") + t("MAE"));
    poeTexto("Idade", QString::number(DiferencaDatas(DiferencaAnos, f.fieldByName(QStringLiteral("DNASCTO")).asDate(), hoje)));
    poeTexto("Nacionalidade", b.nacionalidade);
    poeTexto("EstadoCivil", EstadoCivilFicha(int(f.fieldByName(QStringLiteral("ESTCIV")).asInteger())));
    poeTexto("Naturalidade", b.naturalidade);
    // Address, district and city have no caption label beside them, so the caption is part of the
    // text, as in "Endereço - Rua A,10".
    poeTexto("Endereco", QStringLiteral("Endereço - ") + t("ENDERECO") + QLatin1Char(',') + t("NUMERO"));
    poeTexto("Bairro", QStringLiteral("Bairro - ") + t("BAIRRO"));
    poeTexto("Cidade", QStringLiteral("Cidade - ") + t("NOMCID"));
    // The order follows the fixed caption "Titulo de Eleitor/Zona/Secção". The slashes stay even
    // when a part is empty, so each part keeps its place: number 123, no zone and section 45 print
    // as "123//45".
    poeTexto("Titulo", t("TITTULO") + QLatin1Char('/') + t("ZONA") + QLatin1Char('/') + t("SECCAO"));
    poeTexto("Funcao", b.nomeCargo);
    // a sector missing from the company's list leaves the caption
    poeTexto("Setor", b.nomeSetor.isEmpty() ? QStringLiteral("Setor") : b.nomeSetor);
    poeTexto("Instrucao", b.instrucao);
    // A label takes plain text and has no field behind it, so the amount is formatted here.
    poeTexto("SalarioInicial", b.salarioInicial.toBrazilian());
    poeTexto("FormaPagto", b.formaPagto);
    // The array counts from 0 and the labels from 1: periodo[0] belongs under "1º Periodo".
    poeTexto("Periodo1", b.periodo[0]);
    poeTexto("Periodo2", b.periodo[1]);
    poeTexto("Periodo3", b.periodo[2]);
    poeTexto("Banco", b.banco);
    return true;
}

} // namespace zuzaz
