-- What the verba-entry worksheets check besides the entry itself.

-- eSocial data of a pay item from a competence on: its IRRF incidence code (the rubrica's
-- codIncIRRF), which decides who may receive it in a loose payroll.
CREATE TABLE KPX_BASE_TVERBAS_REF (
    BDCODVER       INTEGER NOT NULL,
    BDREFVER       INTEGER NOT NULL,
    BDCODINCIDIRRF INTEGER,
    PRIMARY KEY (BDCODVER, BDREFVER)
);

-- The pay-item classification a loose-payroll type takes entries of (with the group "9" of the
-- statutory items); null: the worksheet's own classes.
ALTER TABLE KPX_BASE_TTIPOCALCAVUL ADD BDCLAVER VARCHAR(20);
