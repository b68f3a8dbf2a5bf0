-- Calendar of a company's months: Sundays, Saturdays, holidays and working days
-- (days - Sundays - holidays; Saturdays count as working days). The calculation
-- refuses a month that has no row.
CREATE TABLE CALENDARIO (
    MESANO      CHAR(6) NOT NULL,
    EMPRESA     INTEGER NOT NULL,
    DOMINGOS    INTEGER DEFAULT 0,
    SABADOS     INTEGER DEFAULT 0,
    FERIASDOS   INTEGER DEFAULT 0,
    UTIL        INTEGER DEFAULT 0,
    DIAS        INTEGER DEFAULT 0,
    CONSTRAINT PK_CALENDARIO PRIMARY KEY (MESANO, EMPRESA)
);

CREATE INDEX IDX_CALENDARIO_EMPRESA ON CALENDARIO (EMPRESA);
