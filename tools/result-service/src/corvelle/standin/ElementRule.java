package corvelle.standin;

import java.util.List;
import java.util.Objects;
import org.w3c.dom.Element;

/**
 * One element the result message must (or may) carry at its place: its name and namespace,
 * and either the elements it holds, in order, or a check of its text.
 */
final class ElementRule {
    /** Answers what is wrong with an element's text, or null when it is fine. */
    interface ValueCheck {
        String problem(String value);
    }

    final String namespace;
    final String name;
    final boolean optional;
    final List<ElementRule> children;
    final ValueCheck value;

    private ElementRule(String namespace, String name, boolean optional, List<ElementRule> children,
            ValueCheck value) {
        this.namespace = namespace;
        this.name = name;
        this.optional = optional;
        this.children = children;
        this.value = value;
    }

    /** An element of the message body: no prefix, no namespace. */
    static ElementRule element(String name, ElementRule... children) {
        return new ElementRule(null, name, false, List.of(children), null);
    }

    static ElementRule leaf(String name, ValueCheck value) {
        return new ElementRule(null, name, false, List.of(), value);
    }

    static ElementRule leaf(String name) {
        return leaf(name, v -> null);
    }

    ElementRule optional() {
        return new ElementRule(namespace, name, true, children, value);
    }

    boolean isLeaf() {
        return value != null;
    }

    boolean matches(Element e) {
        return name.equals(e.getLocalName()) && Objects.equals(namespace, e.getNamespaceURI());
    }
}
