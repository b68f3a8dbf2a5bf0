-- An employee's transport vouchers of a month reached by the employee first: the month's
-- calculation reads them for a block of employees at a time (the index of the month walks
-- every entry of the month for that).
CREATE INDEX IDX_VALETRANSP_FUNC ON VALETRANSP (CODIGO, EMPRESA, MESANO);
