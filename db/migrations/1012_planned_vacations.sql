-- Vacations planned for employees before they are calculated (the HR notice process plans them):
-- the notice can be printed from them, and a notice date typed on the plan is the one printed,
-- for the vacation once calculated too.
CREATE TABLE KPX_EMP_TFERIAS_PROG (
    BDCODEMP        INTEGER NOT NULL,
    BDCODCOL        INTEGER NOT NULL,
    BDINIPERAQUISFE DATE NOT NULL,
    BDCODFE         INTEGER NOT NULL,
    BDFIMPERAQUISFE DATE,
    BDINIPERGOZOFE  DATE,
    BDFIMPERGOZOFE  DATE,
    BDQTDGOZOFE     NUMERIC(18,4),
    BDQTDABONOFE    NUMERIC(18,4),
    BDREFPAGABOFE   INTEGER,
    BDDATAPAGFE     DATE,
    BDCOLETIVASFE   VARCHAR(5) DEFAULT 'FALSE',
    BDDATAAVISO     DATE,
    CONSTRAINT PK_KPX_EMP_TFERIAS_PROG PRIMARY KEY (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE)
);
