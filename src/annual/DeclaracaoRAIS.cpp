/*
 * Gathers what one company declares for a year into a single DeclaracaoRAIS, and sets the IMPRIM
 * mark that decides which employees enter it. The reader first fills maps keyed by employee code
 * with terminations, leaves and union contributions, then runs one main query and completes each
 * employee from those maps. Marking and reading meet only in the RAIS table, so marks must be
 * committed before the declaration is read. Result columns are taken by position, which ties each
 * SELECT list to the indexes used after it.
 */
#include "DeclaracaoRAIS.h"

#include "data/RotinasTexto.h"
#include "platform/db/FbConnection.h"

#include <map>

namespace zuzaz {

namespace {

// NULL and blank text both come out empty, and padding is trimmed, so comparisons such as the one
// with "1" work on fixed-width columns.
QString texto(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// NULL, or a value Currency cannot convert, counts as zero; a SUM over no amounts therefore adds
// nothing.
Currency valor(const QVariant &v)
{
    return Currency::fromVariant(v).value_or(Currency());
}

// 5 March gives "0503"; an invalid date gives an empty string, not zeros.
QString diaMes(const QDate &d)
{
    return d.toString(QStringLiteral("ddMM"));
}

} // namespace

// Marking leaves rows without remuneration as they were, while unmarking reaches them too, so the
// two are not exact opposites.
int MarcaLinhasRAIS(db::Connection &con, int empresa, const QString &ano, bool marcar)
{
    const QString onde = marcar ? QStringLiteral("WHERE ANO = ? AND EMPRESA = ? AND COALESCE(NUMPIS, '') <> '' "
                                                 "AND RENDTOT > 0")
                                : QStringLiteral("WHERE ANO = ? AND EMPRESA = ? AND COALESCE(NUMPIS, '') <> ''");
    db::TransactionScope tr(con);
    // Counted with the same condition and in the same transaction as the UPDATE, so rows that
    // already carried the mark are included. COUNT returns a row even when nothing matches, so
    // rows[0] exists.
    const int linhas = con.execute(QStringLiteral("SELECT COUNT(*) FROM RAIS ") + onde, {ano, empresa}).rows[0][0].toInt();
    // The flag is inverted: 0 puts the row in the file, 1 leaves it out. Its placeholder comes
    // before those of the WHERE, hence the parameter order.
    con.execute(QStringLiteral("UPDATE RAIS SET IMPRIM = ? ") + onde, {marcar ? 0 : 1, ano, empresa});
    tr.commit();
    return linhas;
}

QString NacionalidadeRAIS(const QString &codigo)
{
    const QString c = codigo.trimmed();
    // Only "105" is translated; any other code, an empty one included, comes back trimmed but
    // otherwise unchanged.
    return c == QLatin1String("105") ? QStringLiteral("10") : c;
}

DeclaracaoRAIS LeDeclaracaoRAIS(db::Connection &con, const OpcoesRAIS &o)
{
    DeclaracaoRAIS d;
    // Text that is not a number becomes 0, which the test against 2014 below treats as an old
    // layout.
    d.anoLayout = o.anoLayout.toInt();
    d.anoBase = o.anoBase;
    d.retificadora = o.retificadora;
    d.dataBase = o.dataBase;
    d.geradoEm = o.hoje;

    // One transaction covers all the reads and the leave days written on the way, so both belong
    // to the same unit of work.
    db::TransactionScope tr(con);
    if (const auto r = con.execute(
            QStringLiteral("SELECT CNPJ, NOME, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, NUMCEP, CODMUN, CIDADE, UF, FONE, "
                           "EMAIL, CPFRES, NOMERES, ENDERECO_RESPONSAVEL, EMAIL_RESPONSAVEL, NASCTO_RESPONSAVEL, "
                           "ATIVIDADE, NATUREZA, TIPOINSC, TIPO_RAIS, PORTE, SIMPLES, CNPJSIN_FUNC, CENTR_SIND, "
                           "CNPJ_CENTRALIZ, FILIADA_SIND, TIPO_PONTO, CODIBGE FROM EMPRESA WHERE CODIGO = ?"),
            {o.empresa});
        !r.rows.empty()) {
        // The indexes follow the SELECT list above: a new column belongs at its end, or every
        // later index shifts. Without a company row, d.empresa keeps its defaults.
        const auto &w = r.rows[0];
        auto &e = d.empresa;
        e.cnpj = texto(w[0]);
        e.nome = texto(w[1]);
        e.endereco = texto(w[2]);
        e.numero = texto(w[3]);
        e.complemento = texto(w[4]);
        e.bairro = texto(w[5]);
        e.cep = texto(w[6]);
        e.codMun = texto(w[7]);
        e.cidade = texto(w[8]);
        e.uf = texto(w[9]);
        e.fone = texto(w[10]);
        e.email = texto(w[11]);
        e.cpfResponsavel = texto(w[12]);
        e.nomeResponsavel = texto(w[13]);
        e.enderecoResponsavel = texto(w[14]);
        e.emailResponsavel = texto(w[15]);
        e.nascimentoResponsavel = w[16].toDate();
        e.atividade = texto(w[17]);
        e.natureza = texto(w[18]);
        e.tipoInscricao = w[19].toInt();
        e.tipoRais = texto(w[20]);
        e.porte = texto(w[21]);
        e.simples = texto(w[22]);
        e.cnpjSindicatoFuncionarios = texto(w[23]);
        e.centralizaSindical = texto(w[24]);
        e.cnpjCentralizadora = texto(w[25]);
        e.filiadaSindicato = texto(w[26]);
        e.tipoPonto = texto(w[27]);
        e.codIbge = texto(w[28]);
    }
    if (const auto r = con.execute(
            QStringLiteral("SELECT CNPJ_ASSPATRONAL, VLOR_ASSPATRONAL, CNPJ_SINDPATRONAL, VALOR_SINDPATRONAL, "
                           "CNPJ_ASSISTPATRONAL, VALOR_ASSISTPATRONAL, CNPJ_CONFPATRONAL, VALOR_CONFPATRONAL "
                           "FROM RAIS_CONTSIND WHERE EMPRESA = ? AND ANOBASE = ? ORDER BY CODIGO"),
            {o.empresa, o.anoLayout});
        !r.rows.empty()) {
        // When the year has several rows, the one with the lowest CODIGO is used. The year
        // compared here is the layout's, not anoBase.
        const auto &w = r.rows[0];
        // The query alternates CNPJ and amount, but the structure takes the four CNPJs first and
        // then the four amounts: even indexes, then odd ones.
        d.patronais = {texto(w[0]), texto(w[2]), texto(w[4]), texto(w[6]),
                       valor(w[1]), valor(w[3]), valor(w[5]), valor(w[7])};
    }

    // The terminations of the year: the first released one of each employee (the layouts
    // of 2014 and before take the employee's first termination, whatever its state).
    const bool antigo = d.anoLayout <= 2014;
    std::map<int, std::pair<QString, QString>> desligamentos;
    // Both queries sort by employee and VIARES, which makes the first row met the lowest VIARES.
    // The newer one takes the year out of MESANO ("032015" gives "2015") and needs a matching
    // TABOCO row; the older one filters neither year nor status and keeps terminations without
    // one.
    for (const auto &w :
         con.execute(antigo ? QStringLiteral("SELECT R.CODIGO, R.SAIDA, T.CODRAIS FROM RESCISOES R "
                                             "LEFT JOIN TABOCO T ON T.CODIGO = R.CODAFT "
                                             "WHERE R.EMPRESA = ? ORDER BY R.CODIGO, R.VIARES")
                            : QStringLiteral("SELECT R.CODIGO, R.SAIDA, T.CODRAIS FROM RESCISOES R "
                                             "JOIN TABOCO T ON T.CODIGO = R.CODAFT "
                                             "WHERE R.EMPRESA = ? AND SUBSTRING(R.MESANO FROM 3 FOR 4) = ? "
                                             "AND R.STATUS = 1 ORDER BY R.CODIGO, R.VIARES"),
                     antigo ? std::vector<QVariant>{o.empresa} : std::vector<QVariant>{o.empresa, o.anoBase})
             .rows) {
        const int codigo = w[0].toInt();
        // Later terminations of the same employee are ignored, even when the first one ended up
        // with zeros.
        if (desligamentos.count(codigo))
            continue;
        const QDate saida = w[1].toDate();
        // Cause and day are kept only for an exit in the layout's year with a RAIS code. With
        // layout "2015", an exit on 15 March 2015 gives "1503" beside its cause; one on 2 January
        // 2016 gives "00" and "0000".
        desligamentos[codigo] = saida.isValid() && QString::number(saida.year()) == o.anoLayout && !w[2].isNull()
                                    ? std::pair{texto(w[2]), diaMes(saida)}
                                    : std::pair{QStringLiteral("00"), QStringLiteral("0000")};
    }

    // The leaves inside the year, by start; a closed leave without its RAIS days gets them.
    std::map<int, std::pair<QStringList, int>> afastamentos;
    // Both bounds must hold in the query, so a leave that crosses either end of the year, or has
    // no end date, is not read.
    const QDate inicioAno(o.anoBase.toInt(), 1, 1), fimAno(o.anoBase.toInt(), 12, 31);
    for (const auto &w : con.execute(QStringLiteral("SELECT O.MATFUN, O.CODIGO, O.DATINI, O.DATFIM, O.DIAS_AFTRAIS, "
                                                    "T.CODRAIS FROM OCORRENCIAS O "
                                                    "JOIN TABOCO T ON T.CODIGO = O.CODIGO "
                                                    "WHERE O.EMPRESA = ? AND COALESCE(T.CODRAIS, '') <> 'NN' "
                                                    "AND O.DATINI >= ? AND O.DATFIM <= ? "
                                                    "ORDER BY O.MATFUN, O.DATINI"),
                                     {o.empresa, inicioAno, fimAno})
                             .rows) {
        const QDate ini = w[2].toDate(), fim = w[3].toDate();
        int dias = w[4].toInt();
        // A stored count other than 0 is left alone; NULL reads as 0 and is filled in. Layouts up
        // to 2014 neither compute nor save it.
        if (fim.isValid() && dias == 0 && !antigo) {
            // The difference between the dates: 10 to 20 March gives 10.
            dias = int(ini.daysTo(fim));
            con.execute(QStringLiteral("UPDATE OCORRENCIAS SET DIAS_AFTRAIS = ? WHERE MATFUN = ? AND EMPRESA = ? "
                                       "AND CODIGO = ? AND DATINI = ?"),
                        {dias, w[0], o.empresa, w[1], ini});
        }
        auto &a = afastamentos[w[0].toInt()];
        // Each leave becomes one piece of text: cause, start, end. Cause "10" from 5 to 20 March
        // gives "1005032003".
        a.first << ZeroEsquerda(texto(w[5]), 2) + diaMes(ini) + diaMes(fim);
        a.second += dias;
    }

    // The contributions to each unionised employee's union over the year.
    std::map<int, std::pair<QString, Currency>> associativas;
    // The pay item is the one each union names in its own CODRDE, not a fixed code. The inner
    // joins leave out employees who had no such item in the year, and they get no entry in the
    // map.
    for (const auto &w :
         con.execute(QStringLiteral("SELECT F.CODIGO, S.CNPJ, SUM(G.VALOR) FROM FUNCIONARIOS F "
                                    "JOIN SINDICATOS S ON S.CNPJ = F.CNPJSIND "
                                    "JOIN RDEGERAL G ON G.MATFUN = F.CODIGO AND G.EMPRESA = F.EMP "
                                    "AND G.CODRDE = S.CODRDE AND SUBSTRING(G.MESANO FROM 3 FOR 4) = ? "
                                    "WHERE F.EMP = ? AND F.SINDICALIZADO = '1' GROUP BY F.CODIGO, S.CNPJ"),
                     {o.anoBase, o.empresa})
             .rows)
        associativas[w[0].toInt()] = {texto(w[1]), valor(w[2])};

    // The 2010 layout declares the union's pay item 504 of March.
    std::map<int, Currency> contribuicoesMarco;
    // The month key is "03" plus the base year, as in "032010". For other layouts the map stays
    // empty and the look-up further down finds nothing.
    if (d.anoLayout == 2010)
        for (const auto &w : con.execute(QStringLiteral("SELECT MATFUN, SUM(VALOR) FROM RDEGERAL WHERE EMPRESA = ? "
                                                        "AND MESANO = ? AND CODRDE = '504' GROUP BY MATFUN"),
                                         {o.empresa, QStringLiteral("03") + o.anoBase})
                                 .rows)
            contribuicoesMarco[w[0].toInt()] = valor(w[1]);

    // A RAIS row without its employee in the registry drops out, whereas a missing schedule or job
    // only leaves the hours at 0 and the CBO empty. The salary table is the first parameter
    // because its placeholder stands in the join, ahead of the WHERE.
    const auto r = con.execute(
        QStringLiteral("SELECT R.CODIGO, F.PIS, F.NOME, F.DNASCTO, F.NACIONALIDADE, F.ANOCHEG, F.GRAU, F.CPF, F.CTPS, "
                       "  F.SERIE, F.ADMISSAO, F.TIPOADMISSAO, R.ULT_SAL, H.JORSEMANAL, C.CODCBO, F.RAIS_VINC, "
                       "  R.TOTJAN, R.TOTFEV, R.TOTMAR, R.TOTABR, R.TOTMAI, R.TOTJUN, R.TOTJUL, R.TOTAGO, R.TOTSET, "
                       "  R.TOTOUT, R.TOTNOV, R.TOTDEZ, R.ADIDEC, R.MESADI, R.SEGDEC, R.PAGDEC, F.RACA, F.TIPODEFIC, "
                       "  F.DEFICIENTE, R.VAL_AVISO_PREVIO, F.SEXO, R.VAL_FERIAS_INDENIZADAS, F.SINDICALIZADO, "
                       "  F.CNPJSIND, R.VALOR_SINDICATO, R.CNPJ_SIND_CONT_CONFEDERATIVA, "
                       "  R.VALOR_SIND_CONT_CONFEDERATIVA, R.EXTRA_JAN, R.EXTRA_FEV, R.EXTRA_MAR, R.EXTRA_ABR, "
                       "  R.EXTRA_MAI, R.EXTRA_JUN, R.EXTRA_JUL, R.EXTRA_AGO, R.EXTRA_SET, R.EXTRA_OUT, R.EXTRA_NOV, "
                       "  R.EXTRA_DEZ, F.RAIS_GRAVIDA, F.RAIS_PARCIAL, F.RAIS_TELETRAB, F.RAIS_INTERMIT, R.CNPJ_SINDICATO "
                       "FROM RAIS R "
                       "JOIN FUNCIONARIOS F ON F.CODIGO = R.CODIGO AND F.EMP = R.EMPRESA "
                       "LEFT JOIN HORARIO H ON H.CODIGO = F.HORARIO "
                       "LEFT JOIN CARGOSSALARIOS C ON C.CODIGO = F.FUNCAO AND C.EMPRESA = F.EMP AND C.TABELA = ? "
                       "WHERE R.EMPRESA = ? AND R.ANO = ? AND R.IMPRIM = 0 ORDER BY R.CODIGO"),
        {o.tabelaSalarios, o.empresa, o.anoBase});
    for (const auto &w : r.rows) {
        EmpregadoRAIS f;
        f.codigo = w[0].toInt();
        f.pis = texto(w[1]);
        f.nome = texto(w[2]);
        f.nascimento = w[3].toDate();
        f.nacionalidade = NacionalidadeRAIS(texto(w[4]));
        f.anoChegada = texto(w[5]);
        f.grau = texto(w[6]);
        f.cpf = texto(w[7]);
        f.ctps = texto(w[8]);
        f.serie = texto(w[9]);
        f.admissao = w[10].toDate();
        f.tipoAdmissao = texto(w[11]);
        f.salarioContrato = valor(w[12]);
        f.horasSemanais = w[13].toInt();
        f.cbo = texto(w[14]);
        f.vinculo = w[15].toInt();
        // An employee absent from the map keeps the defaults of EmpregadoRAIS, which is a
        // different case from the zeros stored above.
        if (const auto it = desligamentos.find(f.codigo); it != desligamentos.end()) {
            f.causaDesligamento = it->second.first;
            f.diaMesDesligamento = it->second.second;
        }
        // Columns 16 to 27 are January to December, so March (m = 2) is w[18].
        for (int m = 0; m < 12; ++m)
            f.meses[std::size_t(m)] = valor(w[16 + m]);
        f.adiantamento13 = valor(w[28]);
        // Without an advance the month is "00", whatever MESADI holds.
        f.mesAdiantamento13 = f.adiantamento13.isZero() ? QStringLiteral("00") : ZeroEsquerda(texto(w[29]), 2);
        f.final13 = valor(w[30]);
        // A blank PAGDEC also gives "00"; otherwise the month goes out as stored, without padding.
        f.mesFinal13 = f.final13.isZero() || texto(w[31]).isEmpty() ? QStringLiteral("00") : texto(w[31]);
        f.raca = w[32].toInt();
        f.tipoDeficiencia = w[33].toInt();
        f.deficiente = texto(w[34]) == QLatin1String("1");
        f.avisoIndenizado = valor(w[35]);
        f.sexo = w[36].toInt();
        f.feriasIndenizadas = valor(w[37]);
        f.sindicalizado = texto(w[38]);
        f.cnpjSindicato = texto(w[39]);
        f.valorSindicato = valor(w[40]);
        f.cnpjConfederativa = texto(w[41]);
        f.confederativa = valor(w[42]);
        // Columns 43 to 54 hold the twelve months of overtime, read as whole numbers.
        for (int m = 0; m < 12; ++m)
            f.horasExtras[std::size_t(m)] = w[43 + m].toInt();
        f.gravida = texto(w[55]);
        f.parcial = texto(w[56]);
        f.teletrabalho = texto(w[57]);
        f.intermitente = texto(w[58]);
        // This CNPJ comes from the RAIS row itself; cnpjSindicato above comes from the employee's
        // registry.
        f.cnpjSindicatoRais = texto(w[59]);
        if (const auto it = afastamentos.find(f.codigo); it != afastamentos.end()) {
            // Only the three earliest leaves are written out, relying on the query's order by
            // start date, while the day count below covers all the leaves read.
            f.afastamentos = it->second.first.mid(0, 3).join(QString());
            f.diasAfastamento = it->second.second;
        }
        if (const auto it = contribuicoesMarco.find(f.codigo); it != contribuicoesMarco.end())
            f.contribuicaoMarco = it->second;
        if (const auto it = associativas.find(f.codigo); it != associativas.end()) {
            f.cnpjAssociativa = it->second.first;
            f.associativa = it->second.second;
        }
        d.empregados.push_back(std::move(f));
    }
    // The leave days saved above become permanent only here, after every employee has been read.
    tr.commit();
    return d;
}

} // namespace zuzaz
