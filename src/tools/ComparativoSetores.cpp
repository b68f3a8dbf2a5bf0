#include "ComparativoSetores.h"

#include "platform/currency/Currency.h"
#include "platform/dataset/ClientDataSet.h"

namespace zuzaz {

#define S QStringLiteral

const QStringList &ColunasMesesComparativo()
{
    static const QStringList meses{S("JAN"), S("FEV"), S("MAR"), S("ABR"), S("MAI"), S("JUN"),
                                   S("JUL"), S("AGO"), S("SET"), S("OUT"), S("NOV"), S("DEZ")};
    return meses;
}

QString ConsultaComparativoSetores(BaseComparativo base)
{
    // The column comes from this fixed list, never from typed text.
    const QString coluna = base == BaseComparativo::SalarioBase    ? S("SALMES")
                           : base == BaseComparativo::ValorLiquido ? S("LIQUIDO")
                                                                   : S("BRUTO");
    // Sectors, departments and secretariats are read in the payroll's own company; a
    // sector whose department or secretariat is missing is still listed, with its money.
    return S("select sum(folgeral.") + coluna
           + S(") as totmes, folgeral.codset, folgeral.mesano, setores.nomesetor,"
               " secretarias.codigo as codsec, secretarias.nomesec, departamento.codigo, departamento.nomedep"
               " from folgeral"
               " inner join setores on (setores.codigo = folgeral.codset and setores.empresa = folgeral.empresa)"
               " left join departamento on (departamento.codigo = setores.coddep"
               " and departamento.empresa = folgeral.empresa)"
               " left join secretarias on (secretarias.codigo = departamento.codsec"
               " and secretarias.empresa = folgeral.empresa)"
               " where folgeral.empresa = :wemp and folgeral.mesano like :wmes"
               " group by folgeral.codset, folgeral.mesano, setores.nomesetor, secretarias.codigo,"
               " secretarias.nomesec, departamento.codigo, departamento.nomedep");
}

QString CodigoComPontos(const QString &codigo)
{
    const QString c = codigo.trimmed();
    QString r;
    for (int i = 0; i < c.size(); i += 3)
        r += (i ? S(".") : QString()) + c.mid(i, 3);
    return r;
}

void DefineComparativoSetores(ClientDataSet &setores)
{
    setores.close();
    setores.clearFieldDefs();
    setores.addFieldDef(S("CODIGO"), FieldType::String, 9);
    setores.addFieldDef(S("SETOR"), FieldType::String, 50);
    for (const QString &m : ColunasMesesComparativo())
        setores.addFieldDef(m, FieldType::Currency);
    setores.addFieldDef(S("TOT"), FieldType::Currency);
    setores.addFieldDef(S("CODSEC"), FieldType::String, 3);
    setores.addFieldDef(S("NOMSEC"), FieldType::String, 50);
    setores.addFieldDef(S("CODDEP"), FieldType::String, 6);
    setores.addFieldDef(S("NOMDEP"), FieldType::String, 50);
    for (const QString &m : ColunasMesesComparativo())
        setores.persistentField(m).setDisplayFormat(S("#,##0.00"));
    setores.persistentField(S("TOT")).setDisplayFormat(S("#,##0.00"));
    // Sector "000.000.000" and department "000.000", as the registers show them.
    for (const QString &campo : {S("CODIGO"), S("CODDEP")})
        setores.persistentField(campo).onGetText = [](const Field &f) { return CodigoComPontos(f.asString()); };
    setores.createDataSet();
}

void CalculaComparativoSetores(ClientDataSet &calcSet, ClientDataSet &setores)
{
    const QStringList &meses = ColunasMesesComparativo();
    setores.emptyDataSet();
    setores.setIndexFieldNames(S("CODIGO"));
    for (calcSet.first(); !calcSet.eof(); calcSet.next()) {
        const QString codigo = calcSet.fieldByName(S("CODSET")).asString().trimmed();
        if (setores.findKey({codigo})) {
            setores.edit();
        } else {
            setores.append();
            setores.fieldByName(S("CODIGO")).setAsString(codigo);
            setores.fieldByName(S("SETOR")).setAsString(calcSet.fieldByName(S("NOMESETOR")).asString());
            setores.fieldByName(S("CODSEC")).setAsString(calcSet.fieldByName(S("CODSEC")).asString().trimmed());
            setores.fieldByName(S("NOMSEC")).setAsString(calcSet.fieldByName(S("NOMESEC")).asString());
            setores.fieldByName(S("CODDEP")).setAsString(calcSet.fieldByName(S("CODIGO")).asString().trimmed());
            setores.fieldByName(S("NOMDEP")).setAsString(calcSet.fieldByName(S("NOMEDEP")).asString());
            for (const QString &m : meses)
                setores.fieldByName(m).setAsCurrency(Currency());
        }
        const int mes = calcSet.fieldByName(S("MESANO")).asString().left(2).toInt();
        if (mes >= 1 && mes <= 12) {
            Field &coluna = setores.fieldByName(meses[mes - 1]);
            coluna.setAsCurrency(coluna.asCurrency() + calcSet.fieldByName(S("TOTMES")).asCurrency());
        }
        Currency total;
        for (const QString &m : meses)
            total = total + setores.fieldByName(m).asCurrency();
        setores.fieldByName(S("TOT")).setAsCurrency(total);
        setores.post();
    }
    setores.first();
}

} // namespace zuzaz
