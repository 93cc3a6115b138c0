"""Builds a few expressions and prints their wire JSON."""

import _compute as c

examples = {
    "a literal constant": c.FloatConstant.Literal(1.5),
    "a variable bound later": c.IntegerConstant.Reference("window_size"),
    "a time span": c.Duration.Minutes(5) - c.Duration.Seconds(30),
    "a negated span from a variable": -c.Duration.Days(c.IntegerConstant.Reference("n")),
}

for title, expression in examples.items():
    print(f"# {title}")
    print(expression.to_json())
