// SPDX-License-Identifier: MIT
// Runs command-line converters of a Fast Infoset implementation over many
// files in one Java start. The arguments are triples: converter class, input
// file, output file. A failed conversion is reported on standard output as
// "FAILED <output file>: <reason>" and the next one goes on.
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;

public class FastInfosetBatch {
    public static void main(String[] args) {
        for (int i = 0; i + 2 < args.length; i += 3) {
            try {
                Method main = Class.forName(args[i]).getMethod("main", String[].class);
                main.invoke(null, (Object) new String[] { args[i + 1], args[i + 2] });
            } catch (InvocationTargetException e) {
                System.out.println("FAILED " + args[i + 2] + ": " + e.getCause());
            } catch (ReflectiveOperationException | RuntimeException e) {
                System.out.println("FAILED " + args[i + 2] + ": " + e);
            }
        }
    }
}
