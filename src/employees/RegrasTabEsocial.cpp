/*
 * Describes each eSocial table of the picker as one row of a fixed list, and derives the title and
 * the search from that row. TabelasEsocial builds the list, TabelaEsocialDoIndice is the
 * range-checked way into it, and the title and search functions both go through that check. An
 * index is simply a position in the list, so the order of the rows matters to callers. The group
 * statements and the risk filter stand apart from the list, with their own fixed column names.
 */
#include "RegrasTabEsocial.h"

namespace zuzaz {

namespace {

// A code table whose grid shows its code and description columns.
TabelaEsocial tabela(const char *item, const char *aba, const char *dataSet, const char *nome, const char *codigo,
                     const char *descricao, const char *pesquisa, const QString &titulo, const char *memo = "")
{
    // Values are matched to the fields by position, so this order must follow the struct. Item and
    // tab captions can hold accents and are read as UTF-8; the other names are plain ASCII. The
    // title arrives as a QString because a null one has a meaning of its own.
    return TabelaEsocial{QString::fromUtf8(item),     QString::fromUtf8(aba),     QString::fromLatin1(dataSet),
                         QString::fromLatin1(nome),   QString::fromLatin1(codigo), QString::fromLatin1(descricao),
                         QString::fromLatin1(pesquisa), titulo,                   QString::fromLatin1(memo)};
}

QString t(const char *texto)
{
    return QString::fromUtf8(texto);
}

} // namespace

const std::vector<TabelaEsocial> &TabelasEsocial()
{
    // TituloTabelaEsocial tests isNull, so an empty but non-null string here would blank the panel
    // instead.
    static const QString mantem;  // null: the panel keeps its text
    // Built on the first call and kept until the program ends, so the references and pointers
    // handed out stay valid. IndiceFatoresRisco (18), IndiceIncidencias (23) and IndiceProcessos
    // (24) point at rows by position; inserting a row before them means changing those constants
    // too. The item text starts with the same position, as in "18.23", where 18 is the index and
    // 23 the table.
    static const std::vector<TabelaEsocial> tabelas{
        tabela("0.01-Cat Trabalhadores", "01", "TB01_CDS", "TB01_CATEGORIA", "TB01CAT_COD", "TB01CAT_DESC", "",
               t("Tabela 01 - Categoria de Trabalhadores")),
        tabela("1.03-Nat Rubrica.", "03", "TB03_CDS", "TB03_NATRUB", "TB03_COD", "TB03_NOME", "TB03_NOME",
               t("Tabela 03 - Natureza das Rubricas da Zuzaz de Pagamento"), "TB03_DESC"),
        tabela("2.06-Paises", "06", "TB06_CDS", "TB06_PAISES", "TB06_COD", "TB06_DESC", "TB06_DESC",
               t("Tabela 06 - Países")),
        tabela("3.07-Tipo Dependentes", "07", "TB07_CDS", "TB07_TIPODEP", "TB07_COD", "TB07_DESC", "",
               t("Tabela 07 - Tipos de Dependente")),
        tabela("4.08-Clasif Trinutária", "08", "TB08_CDS", "TB08_CLASTRIB", "TB08_COD", "TB08_DESC", "TB08_DESC",
               t("Tabela 08 - Classificação Tributária")),
        tabela("5.10-Tipo Lot Trinutária", "10", "TB10_CDS", "TB10_TLT", "TB10_COD", "TB10_DESC", "",
               t("Tabela 10 - Tipos de Lotação Tributária"), "TB10_DESC"),
        tabela("6.11-Compatibilidade Cat/Trab", "11", "TB11_CDS", "TB11_CTCT", "TB11_COD", "TB11_DESC", "",
               t("Tabela 11 - Compatibilidade entre Categoria de Trabalhadores, Classif. Tributária e Tipos de "
                 "Lotação")),
        tabela("7.12-Compatibilidade Lot/Trib", "12", "TB12_CDS", "TB12_COMP", "", "", "",
               t("Tabela 12 - Compatibilidade entre Tipos de Lotação e Classificação Tributária")),
        tabela("8.13-Parte do Corpo Atingida", "13", "TB13_CDS", "TB13_PARTE_CORPO", "TB13_COD", "TB13_DESC", "",
               mantem),
        tabela("9.14-Agente Causador Acident", "14", "TB14_CDS", "TB14_AGENTE", "TB14_COD", "TB14_DESC", "", mantem),
        tabela("10.15-Agente Causador Situação", "15", "TB15_CDS", "TB15_AGENTE", "TB15_COD", "TB15_DESC", "", mantem,
               "TB15_DESC"),
        tabela("11.16-Situação Geradora Acid", "16", "TB16_CDS", "TB16_SGAT", "TB16_COD", "TB16_DESC", "", mantem),
        tabela("12.17*Descrição Natureza lesão", "17", "TB17_CDS", "TB17_NATLESAO", "TB17_COD", "TB17_DESC", "",
               mantem, "TB17_DESC"),
        tabela("13.18-Motivos Afastamento", "18", "TB18_CDS", "TB18_MOTAFT", "TB18_COD", "TB18_DESC", "TB18_DESC",
               mantem),
        tabela("14.19-Motivos Desligamento", "19", "TB19_CDS", "TB19_MOTDESL", "TB19_COD", "TB19_DESC", "TB19_DESC",
               mantem),
        tabela("15.20-Tipos de Logradouro", "20", "TB20_CDS", "TB20_TPLOG", "TB20_COD", "TB20_DESC", "TB20_DESC",
               mantem),
        tabela("16.21-Natureza Júridica", "21", "TB21_CDS", "TB21_NATJUR", "TB21_COD", "TB21_DESC", "", mantem),
        tabela("17.22-Compatibilidade FPAS/C Trib", "22", "TB22_CDS", "TB22_COMPFPAS", "", "", "", mantem),
        tabela("18.23-Fatores de Risco", "23", "TB23_CDS", "TB23_FRISCO", "TB23_COD", "TB23_DESC", "TB23_DESC", mantem),
        tabela("19.24-Codific Acidente Trabalho", "24", "TB24_CDS", "TB24_CODAT", "TB24_COD", "TB24_DESC", "", mantem,
               "TB24_DESC"),
        tabela("20.25-Tipos de Beneficio Prev.", "25", "TB25_CDS", "TB25_TBPREV", "TB25_COD", "TB25_DESC", "TB25_DESC",
               mantem),
        tabela("21.26-Motivo Cessação Benef.", "26", "TB26_CDS", "TB26_MCBPREV", "TB26_COD", "TB26_DESC", "", mantem),
        tabela("22.27-Procedimentos Diag", "27", "TB27_CDS", "TB27_PROGDIAG", "TB27_COD", "TB27_DESC", "TB27_DESC",
               mantem),
        tabela("23.A1-Incidências", "Incidências", "Incid_CDS", "TAB_INCIDENCIAS", "INCID_COD", "INCID_DESC", "",
               t("Tabela de Incidências")),
        tabela("24.A2-Processos S1070", "Processos", "ES1070_CDS", "TAB_ES1070", "ES1070_15", "", "", mantem),
    };
    return tabelas;
}

const TabelaEsocial *TabelaEsocialDoIndice(int indice)
{
    const auto &tabelas = TabelasEsocial();
    // The negative test must precede the cast below, since -1 as std::size_t would become a huge
    // index.
    if (indice < 0 || indice >= int(tabelas.size()))
        return nullptr;
    return &tabelas[std::size_t(indice)];
}

QString TituloTabelaEsocial(int indice, const QString &atual)
{
    const TabelaEsocial *tabela = TabelaEsocialDoIndice(indice);
    // Index 0 gives its own title; index 8, whose title is null, and an index out of range both
    // return the current text.
    return tabela && !tabela->titulo.isNull() ? tabela->titulo : atual;
}

std::optional<ConsultaPesquisa> ConsultaTabelaEsocial(int indice, const QString &texto)
{
    const TabelaEsocial *tabela = TabelaEsocialDoIndice(indice);
    // An index out of range and a table without a search column give the same empty result, so the
    // caller cannot tell them apart.
    if (!tabela || tabela->pesquisa.isEmpty())
        return std::nullopt;
    // Table and column names cannot be bound as parameters, so they are joined in from the fixed
    // list; only the typed text is bound. Index 2 with "Bra" searches TB06_PAISES where TB06_DESC
    // is like %Bra%.
    return ConsultaPesquisa{QStringLiteral("SELECT * FROM ") + tabela->tabela + QStringLiteral(" WHERE ") +
                                tabela->pesquisa + QStringLiteral(" like :TEXTO"),
                            {{QStringLiteral("TEXTO"), QLatin1Char('%') + texto + QLatin1Char('%')}}};
}

ConsultaPesquisa ConsultaGrupoCategoria(int grupo)
{
    // Choices count from 0 and stored groups from 1: the third choice, index 2, asks for group 3.
    // The index is not range-checked here.
    return {QStringLiteral("select * from TB01_CATEGORIA where tb01gru_ID = :GRUPO"),
            {{QStringLiteral("GRUPO"), grupo + 1}}};
}

ConsultaPesquisa ConsultaGrupoNaturezaJuridica(int grupo)
{
    // Same shift as for the categories: the last choice, index 4, asks for group 5.
    return {QStringLiteral("select * from TB21_NATJUR where tb21_gr = :GRUPO"), {{QStringLiteral("GRUPO"), grupo + 1}}};
}

QString FiltroGrupoRisco(const QVariant &idGrupo)
{
    // Passing through a number means only digits and a sign can enter the filter text. A null or
    // non-numeric key becomes 0.
    return QStringLiteral("TB23_IDGR=") + QString::number(idGrupo.toLongLong());
}

bool IncidenciaEhGrupo(const QString &codigo)
{
    // Trimmed so that a code padded with spaces still matches. Case counts: "aa" is not a group
    // row.
    return codigo.trimmed() == QStringLiteral("AA");
}

} // namespace zuzaz
